// Takes any bytes as a URL and checks what the normal form promises: it is
// found without a crash, the normal form of a normal form is itself, and a
// text that is not scheme://authority comes back as it is.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "document/url_identity.h"
#include "tests/fuzz/require.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    const std::string_view url(reinterpret_cast<const char*>(bytes), size);
    const std::string normal = NormalUrl(url);
    Require(NormalUrl(normal) == normal, "the normal form of a normal form is itself");
    if (url.find("://") == std::string_view::npos)
        Require(normal == url, "a text without :// comes back as it is");
    else
        Require(normal.size() <= url.size() + 1, "the normal form is at most one byte longer");
    return 0;
}
