#include "wizard/platform/ScreenFit.h"

#include <QScreen>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace mw {

double FitScale(QSize window, QSize available) {
    if (window.isEmpty() || available.isEmpty()) return 1;
    return std::min({1.0, double(available.width()) / window.width(), double(available.height()) / window.height()});
}

std::unique_ptr<QApplication> MakeFittingApplication(int& argc, char** argv) {
    // The application takes its own options out of argv: the second one needs them again.
    static std::vector<std::string> original(argv, argv + argc);
    auto app = std::make_unique<QApplication>(argc, argv);
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen || QGuiApplication::platformName() == "minimal") return app;
    const double fit = FitScale(MainWindowSize, screen->availableGeometry().size());
    if (fit >= 1) return app;
    // The user's own factor, if any, stays a part of the new one.
    const char* given = std::getenv("QT_SCALE_FACTOR");
    // Rounded down: the window's last row stays on the screen.
    const double factor = std::floor((given && std::atof(given) > 0 ? std::atof(given) : 1.0) * fit * 1000) / 1000;
    app.reset();
    qputenv("QT_SCALE_FACTOR", QByteArray::number(factor, 'f', 3));
    static std::vector<char*> again;
    for (std::string& a : original)
        again.push_back(a.data());
    again.push_back(nullptr);
    static int againCount = static_cast<int>(original.size());
    return std::make_unique<QApplication>(againCount, again.data());
}

} // namespace mw
