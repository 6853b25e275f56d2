// contrast_probe WINDOW X Y W H [X Y W H ...]
//
// Grabs an X window from the screen and, for each rectangle (in the window's
// pixels), prints the relative luminance of its background (its most common
// colour) and the contrast ratio between that background and the colours
// that stand out from it most, reached by at least a handful of pixels: for
// a rectangle with text in it, how readable the text is. A process test's
// helper; it judges nothing itself.
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

constexpr int kTextPixels = 20;

double Linear(int channel) {
  const double c = channel / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(QRgb rgb) {
  return 0.2126 * Linear(qRed(rgb)) + 0.7152 * Linear(qGreen(rgb)) + 0.0722 * Linear(qBlue(rgb));
}

double Contrast(double a, double b) {
  return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 6 || (argc - 2) % 4 != 0) {
    std::fprintf(stderr, "usage: contrast_probe WINDOW X Y W H [X Y W H ...]\n");
    return 2;
  }
  QGuiApplication app(argc, argv);
  const auto window = static_cast<WId>(std::strtoull(argv[1], nullptr, 0));
  const QImage image = app.primaryScreen()->grabWindow(window).toImage();
  if (image.isNull()) {
    std::fprintf(stderr, "contrast_probe: window %s could not be grabbed\n", argv[1]);
    return 1;
  }
  for (int arg = 2; arg + 3 < argc; arg += 4) {
    const QRect asked(std::atoi(argv[arg]), std::atoi(argv[arg + 1]), std::atoi(argv[arg + 2]),
                      std::atoi(argv[arg + 3]));
    const QRect area = asked.intersected(image.rect());
    if (area.isEmpty()) {
      std::fprintf(stderr, "contrast_probe: rectangle %d is outside the %dx%d window\n",
                   (arg - 2) / 4 + 1, image.width(), image.height());
      return 1;
    }
    std::unordered_map<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y)
      for (int x = area.left(); x <= area.right(); ++x) ++counts[image.pixel(x, y) | 0xff000000u];
    QRgb background = 0;
    int most = 0;
    for (const auto& [rgb, count] : counts)
      if (count > most) most = count, background = rgb;
    const double backgroundLuminance = Luminance(background);
    // The text's contrast is the one at least kTextPixels pixels reach: the
    // stems of a few letters do, a stray pixel of a border does not.
    std::vector<std::pair<double, int>> contrasts;
    for (const auto& [rgb, count] : counts)
      contrasts.emplace_back(Contrast(backgroundLuminance, Luminance(rgb)), count);
    std::sort(contrasts.begin(), contrasts.end(), std::greater<>());
    double text = 1.0;
    int reached = 0;
    for (const auto& [contrast, count] : contrasts) {
      reached += count;
      text = contrast;
      if (reached >= kTextPixels) break;
    }
    std::printf("%.3f %.2f\n", backgroundLuminance, text);
  }
  return 0;
}
