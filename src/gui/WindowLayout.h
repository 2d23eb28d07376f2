#pragma once

#include <QList>
#include <QRect>

class QMainWindow;
class QSplitter;

namespace verilune {

// The main window's size, place, maximised state, splitter positions and the places of its docks
// (area or floating, size), kept in the settings between runs (section "Window") and brought back
// onto a screen that exists.
class WindowLayout {
public:
    // The splitters in a fixed order: the settings know them by their place in it.
    WindowLayout(QMainWindow& window, QList<QSplitter*> splitters);

    // The layout of the last run where there is one, else the design's; either way the window
    // fits the screen it is on.
    void restore();
    // Once shown: the frame, too, inside the screen.
    void fitFrame();
    void save() const;

private:
    QMainWindow& window_;
    QList<QSplitter*> splitters_;
};

// The rectangle moved, and shrunk where it must, to lie inside the available area.
QRect FitInside(const QRect& wanted, const QRect& available);

} // namespace verilune
