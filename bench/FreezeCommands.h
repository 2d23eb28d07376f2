#pragma once

// The long commands of the freeze benchmark (FreezeBench.cpp) at the bound, 20 conditions and 20
// actions: what each finds when it starts, what it runs and how to tell that it did its work.

#include <functional>
#include <string>
#include <vector>

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QTimer>

#include "BenchSupport.h"
#include "Desktop.h"

namespace verilune::freeze_bench {

constexpr int Size = 20;

// Answers every modal window as soon as it is open: a file dialog chooses the file given, any
// other window (a message, a description editor) is closed, after what the user types there.
class ModalAnswers : public QObject {
public:
    ModalAnswers() {
        poll_.setInterval(10);
        connect(&poll_, &QTimer::timeout, this, [this] { answer(); });
        poll_.start();
    }
    void chooseFile(const std::string& path) { file_ = QString::fromStdString(path); }
    void typeInEditors(std::function<void()> type) { type_ = std::move(type); }

private:
    void answer() const {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || !modal->isVisible()) {
            return;
        }
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        if (dialog == nullptr) {
            if (type_) {
                type_();
            }
            modal->close();
            return;
        }
        dialog->selectFile(file_);
        if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
            name->setText(file_);
        }
        // QFileDialog keeps its accept protected; QDialog's is the same call.
        static_cast<QDialog*>(dialog)->accept();
    }

    QTimer poll_;
    QString file_;
    std::function<void()> type_;
};

// The files a run reads and writes, and who answers its dialogs.
struct Fixture {
    explicit Fixture(const std::string& outputExtension)
        : output("freeze-output" + outputExtension) {}
    bench_support::ScratchPath table{"freeze.dtf"};
    bench_support::ScratchPath plan{"freeze.btt"};
    bench_support::ScratchPath output;
    ModalAnswers answers;
};

// What the table file holds (a full table) and the plan file (the same marks).
void WriteFiles(const Fixture& files);

// A handler run as the user's input runs it, and the events it left handled.
void Run(Desktop& desktop, const std::function<void()>& handler);

using Step = std::function<void(Desktop&, Fixture&)>;

// Whether the command did its work, so that a figure never stands for a command that did
// nothing.
using Check = std::function<bool(Desktop&, Fixture&)>;

// A command, from what it finds when it starts to what it runs and leaves. The file dialogs
// choose output, a file with the extension given. A command of the window's own (Show decision
// tree) dispatches itself, as its menu entry does; the others run inside a dispatch.
struct Command {
    std::string name;
    Step prepare;
    Step run;
    Check ran;
    std::string outputExtension;
    bool dispatchesItself = false;
};

// Every long command, the large steps' Undo and Redo among them.
std::vector<Command> Commands();

} // namespace verilune::freeze_bench
