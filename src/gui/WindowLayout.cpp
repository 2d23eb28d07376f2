#include "WindowLayout.h"

#include <algorithm>

#include <QDockWidget>
#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <QSettings>
#include <QSplitter>
#include <QTimer>

#include "QtPlatform.h"
#include "app/formMain.h"

namespace verilune {

namespace {

constexpr const char* Section = "Window";
// The docks' places, as the window saves its state (the fixed toolbar with them). A layout
// without them, an older version's, or with another number leaves the docks where the design
// puts them.
constexpr const char* DocksKey = "Docks";
constexpr int DocksVersion = 1;

class ShowWatcher : public QObject {
public:
    ShowWatcher(QSplitter& splitter, QByteArray state)
        : QObject(&splitter), splitter_(splitter), state_(std::move(state)) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &splitter_ && event->type() == QEvent::Show) {
            // Once the page's layout has given the splitter its size.
            QTimer::singleShot(0, &splitter_, [splitter = &splitter_, state = state_] {
                splitter->restoreState(state);
            });
            deleteLater();
        }
        return false;
    }

private:
    QSplitter& splitter_;
    QByteArray state_;
};

// The screen that holds most of the rectangle, the primary one when none does.
const QScreen* ScreenFor(const QRect& rect) {
    const QScreen* best = QGuiApplication::primaryScreen();
    int bestArea = 0;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect common = screen->availableGeometry().intersected(rect);
        const int area = common.isEmpty() ? 0 : common.width() * common.height();
        if (area > bestArea) {
            best = screen;
            bestArea = area;
        }
    }
    return best;
}

// A splitter on a page not shown yet has no size of its own: the positions it is given then
// would be shared out again when the page is laid out. They wait for its first show.
void RestoreWhenShown(QSplitter& splitter, const QByteArray& state) {
    if (splitter.isVisible()) {
        splitter.restoreState(state);
        return;
    }
    auto* filter = new ShowWatcher(splitter, state);
    splitter.installEventFilter(filter);
}

// Each dock back in its area or floating, at its size. Whether it shows is the window's to say (a
// panel of findings is empty at the start), so each keeps that. A value that is not such a state
// changes nothing.
void RestoreDocks(QMainWindow& window, const QByteArray& state) {
    const QList<QDockWidget*> docks = window.findChildren<QDockWidget*>();
    QList<bool> hidden;
    for (const QDockWidget* dock : docks) {
        hidden.append(dock->isHidden());
    }
    if (window.restoreState(state, DocksVersion)) {
        for (qsizetype i = 0; i < docks.size(); ++i) {
            docks[i]->setHidden(hidden[i]);
        }
    }
}

} // namespace

QRect FitInside(const QRect& wanted, const QRect& available) {
    const QSize size = wanted.size().boundedTo(available.size());
    const int left =
        std::clamp(wanted.left(), available.left(), available.right() - size.width() + 1);
    const int top =
        std::clamp(wanted.top(), available.top(), available.bottom() - size.height() + 1);
    return {QPoint(left, top), size};
}

WindowLayout::WindowLayout(QMainWindow& window, QList<QSplitter*> splitters)
    : window_(window), splitters_(std::move(splitters)) {}

void WindowLayout::restore() {
    const SettingsKeyNames key = ParseSettingsKey(TfrmDecisionTableMain::SettingsKey);
    QSettings settings(key.organization, key.application);
    settings.beginGroup(QString::fromLatin1(Section));
    const QRect saved = settings.value(QStringLiteral("Geometry")).toRect();
    const QRect wanted = saved.isValid() ? saved : window_.geometry();
    const QScreen* screen = ScreenFor(wanted);
    if (screen != nullptr) {
        window_.setGeometry(FitInside(wanted, screen->availableGeometry()));
    }
    for (int i = 0; i < splitters_.size(); ++i) {
        const QByteArray state = settings.value(QStringLiteral("Splitter%1").arg(i)).toByteArray();
        if (!state.isEmpty()) {
            RestoreWhenShown(*splitters_[i], state);
        }
    }
    if (const QByteArray docks = settings.value(QString::fromLatin1(DocksKey)).toByteArray();
        !docks.isEmpty()) {
        RestoreDocks(window_, docks);
    }
    if (settings.value(QStringLiteral("Maximized"), false).toBool()) {
        window_.setWindowState(window_.windowState() | Qt::WindowMaximized);
    }
}

void WindowLayout::fitFrame() {
    // Only a shown window knows its frame, which must fit the screen as well.
    const QScreen* screen = window_.screen();
    const QRect frame = window_.frameGeometry();
    if (screen == nullptr || window_.isMaximized() || screen->availableGeometry().contains(frame)) {
        return;
    }
    const QRect inner = window_.geometry();
    const QMargins margins(inner.left() - frame.left(), inner.top() - frame.top(),
                           frame.right() - inner.right(), frame.bottom() - inner.bottom());
    window_.setGeometry(FitInside(frame, screen->availableGeometry()).marginsRemoved(margins));
}

void WindowLayout::save() const {
    const SettingsKeyNames key = ParseSettingsKey(TfrmDecisionTableMain::SettingsKey);
    QSettings settings(key.organization, key.application);
    settings.beginGroup(QString::fromLatin1(Section));
    settings.setValue(QStringLiteral("Geometry"), window_.normalGeometry());
    settings.setValue(QStringLiteral("Maximized"), window_.isMaximized());
    settings.setValue(QString::fromLatin1(DocksKey), window_.saveState(DocksVersion));
    for (int i = 0; i < splitters_.size(); ++i) {
        settings.setValue(QStringLiteral("Splitter%1").arg(i), splitters_[i]->saveState());
    }
}

} // namespace verilune
