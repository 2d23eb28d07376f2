#pragma once

#include <functional>
#include <memory>

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>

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

// Drops the actions whose modal window never opened, so that they cannot act on another test's.
// Types each line into the box, Return after each.
inline void TypeLines(QWidget& box, const QStringList& lines) {
    for (const QString& line : lines) {
        QTest::keyClicks(&box, line);
        QTest::keyClick(&box, Qt::Key_Return);
    }
}

inline void CancelPendingModalActions() {
    for (QTimer* poll : qApp->findChildren<QTimer*>(QStringLiteral("whenModalOpens"),
                                                    Qt::FindDirectChildrenOnly)) {
        delete poll;
    }
}

} // namespace verilune::test
