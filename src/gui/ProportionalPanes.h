#pragma once

#include <QObject>

class QSplitter;

namespace verilune {

// Keeps the two panes of a splitter in the proportion the user (or the design) gave them when
// the splitter grows or shrinks, where a plain splitter gives the whole change to one pane.
class ProportionalPanes : public QObject {
    Q_OBJECT

public:
    ProportionalPanes(QSplitter& splitter, double firstShare);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void share();

    QSplitter& splitter_;
    double firstShare_;
};

} // namespace verilune
