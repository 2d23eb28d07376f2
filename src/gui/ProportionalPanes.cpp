#include "ProportionalPanes.h"

#include <cmath>

#include <QResizeEvent>
#include <QSplitter>
#include <QTimer>

namespace verilune {

ProportionalPanes::ProportionalPanes(QSplitter& splitter, double firstShare)
    : QObject(&splitter), splitter_(splitter), firstShare_(firstShare) {
    splitter.installEventFilter(this);
}

bool ProportionalPanes::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &splitter_ && event->type() == QEvent::Resize) {
        // The panes still have their sizes from before: what the user, a restored layout or
        // the design gave them.
        const QList<int> sizes = splitter_.sizes();
        const int total = sizes.value(0) + sizes.value(1);
        if (static_cast<QResizeEvent*>(event)->oldSize().isValid() && total > 0) {
            firstShare_ = static_cast<double>(sizes.value(0)) / total;
        }
        // After the splitter's own share-out, which this corrects.
        QTimer::singleShot(0, this, &ProportionalPanes::share);
    }
    return false;
}

void ProportionalPanes::share() {
    const QList<int> sizes = splitter_.sizes();
    const int total = sizes.value(0) + sizes.value(1);
    if (sizes.size() != 2 || total <= 0) {
        return;
    }
    const int first = static_cast<int>(std::lround(total * firstShare_));
    if (first != sizes[0]) {
        const bool blocked = splitter_.blockSignals(true);
        splitter_.setSizes({first, total - first});
        splitter_.blockSignals(blocked);
    }
}

} // namespace verilune
