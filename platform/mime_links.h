// The links of a drag or of the clipboard, between Qt's mime data and the
// formats LinksOfDrag reads.
#pragma once

#include <QMimeData>

#include "platform/pm_drop.h"

namespace platform {

// What the mime data holds in the formats links come in.
DRAGLINKDATA LinkDataOfMime(const QMimeData& mime);
// Mime data of the formats that data holds.
void SetLinkFormats(QMimeData& mime, const DRAGLINKDATA& data);

}  // namespace platform
