// The window at any scale factor fits the screen it opens on: when the desktop's factor makes it
// taller or wider than the screen's free area, the application is made again with a factor that
// fits (the frame and pages drawn a little smaller, the pictures still from the doubled set).
#pragma once

#include <QApplication>
#include <QSize>
#include <memory>

namespace mw {

// The size the main window takes at factor 1.
inline constexpr QSize MainWindowSize{772, 547};

// What the scale factor must be multiplied by for a window of `window` to fit into `available`
// (both in the screen's logical pixels at the current factor); 1 when it fits.
double FitScale(QSize window, QSize available);

// Makes the application; when the window would not fit the primary screen at the desktop's
// factor, makes it once more at a factor that fits (QT_SCALE_FACTOR, multiplied by the fit).
// argc/argv as main has them; they must outlive the application.
std::unique_ptr<QApplication> MakeFittingApplication(int& argc, char** argv);

} // namespace mw
