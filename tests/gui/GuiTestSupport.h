#pragma once

#include <functional>
#include <memory>

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include "ActionsPage.h"
#include "ConditionsPage.h"
#include "Desktop.h"
#include "GridView.h"
#include "TablePage.h"
#include "TextListEdit.h"
#include "units/StringGrid.h"

namespace verilune::test {

// Points QSettings at a folder of its own for as long as it lives, so that no test reads or
// writes the user's settings.
class TemporarySettings {
public:
    TemporarySettings() {
        for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat}) {
            QSettings::setPath(format, QSettings::UserScope, folder_.path());
        }
    }
    QString path() const { return folder_.path(); }

private:
    QTemporaryDir folder_;
};

// Runs act on the next modal window as soon as it is open; the test's own call then blocks in
// that window's loop until act closes it.
inline void WhenModalOpens(std::function<void(QWidget&)> act) {
    auto* poll = new QTimer(qApp);
    poll->setObjectName(QStringLiteral("whenModalOpens"));
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, act = std::move(act)] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || !modal->isVisible()) {
            return;
        }
        poll->stop();
        poll->deleteLater();
        act(*modal);
    });
    poll->start();
}

// Chooses path in an open file dialog as the user does: goes to its folder and types its name.
// selectFile() alone leaves the name field as it was while the field has the focus, and whether
// it has it yet depends on how soon the dialog was activated.
inline void ChooseFile(QFileDialog& dialog, const QString& path) {
    dialog.selectFile(path);
    auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (name == nullptr) {
        QFAIL("the file dialog has no name field");
    }
    name->setText(QFileInfo(path).fileName());
}

// Types each line into the box, Return after each.
inline void TypeLines(QWidget& box, const QStringList& lines) {
    for (const QString& line : lines) {
        QTest::keyClicks(&box, line);
        QTest::keyClick(&box, Qt::Key_Return);
    }
}

// Drops the actions whose modal window never opened, so that they cannot act on another test's.
inline void CancelPendingModalActions() {
    for (QTimer* poll : qApp->findChildren<QTimer*>(QStringLiteral("whenModalOpens"),
                                                    Qt::FindDirectChildrenOnly)) {
        delete poll;
    }
}

// The program for a test: its settings in a folder of their own and its data folders (the
// recovery file's among them) those of Qt's test mode, never the user's, for as long as this
// lives; a desktop started for each test and ended after it.
class TestDesktop {
public:
    enum class Wait { Active, Exposed };

    TestDesktop() { QStandardPaths::setTestModeEnabled(true); }

    // Starts the desktop and shows its window: true once the window is active, or only on the
    // screen for a test that needs no focus in it.
    [[nodiscard]] bool start(Wait wait = Wait::Active) {
        create();
        window().show();
        if (wait == Wait::Exposed) {
            return QTest::qWaitForWindowExposed(&window());
        }
        window().activateWindow();
        return QTest::qWaitForWindowActive(&window());
    }
    // A new desktop in place of the one there is, its window not yet shown.
    Desktop& create() {
        desktop_.reset();
        desktop_ = std::make_unique<Desktop>();
        return *desktop_;
    }
    // Ends the desktop and the actions still waiting for a modal window.
    void end() {
        CancelPendingModalActions();
        desktop_.reset();
    }

    Desktop& operator*() const { return *desktop_; }
    Desktop* operator->() const { return desktop_.get(); }
    MainWindow& window() const { return desktop_->window; }
    Forms& forms() const { return desktop_->forms; }

private:
    TemporarySettings settings_;
    std::unique_ptr<Desktop> desktop_;
};

// The base of a test class that drives the main window: the desktop, which its init() starts
// and its cleanup() ends, and the parts of it the tests reach for.
class WindowTest : public QObject {
protected:
    MainWindow& window() const { return desktop_.window(); }
    Forms& forms() const { return desktop_.forms(); }
    TablePage& table() const { return *window().tablePage; }

    TestDesktop desktop_;
};

// Types the descriptions on their pages and presses DecisionTable.
inline void BuildTable(MainWindow& window, const QStringList& conditions,
                       const QStringList& actions) {
    TypeLines(*window.conditionsPage->mmoConditions, conditions);
    QTest::mouseClick(window.bbtActions, Qt::LeftButton);
    TypeLines(*window.actionsPage->mmoActionDescs, actions);
    QTest::mouseClick(window.bbtDecisionTable, Qt::LeftButton);
}

// Clicks the cell as the user does, scrolled into view first.
inline void ClickCell(GridView& grid, int col, int row, Qt::MouseButton button = Qt::LeftButton) {
    const QModelIndex cell = grid.model()->index(row, col);
    grid.scrollTo(cell);
    QTest::mouseClick(grid.viewport(), button, {}, grid.visualRect(cell).center());
}

// A row of a matrix, its cells one after the other.
inline QString RowText(const StringGrid& grid, int row) {
    QString text;
    for (int col = 0; col < grid.ColCount(); ++col) {
        text += QString::fromStdString(grid.Cell(col, row));
    }
    return text;
}

// A menu as the user sees it: one line per entry, "-" for a separator, the shortcut after a tab.
inline QStringList MenuEntries(const QMenu& menu) {
    QStringList entries;
    for (const QAction* entry : menu.actions()) {
        if (entry->isSeparator()) {
            entries << QStringLiteral("-");
        } else if (entry->shortcut().isEmpty()) {
            entries << entry->text();
        } else {
            entries << entry->text() + u'\t' + entry->shortcut().toString();
        }
    }
    return entries;
}

} // namespace verilune::test
