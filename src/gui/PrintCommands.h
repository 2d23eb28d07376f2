#pragma once

#include <QObject>

class QAction;
class QMenu;
class QPrinter;

namespace verilune {

class Forms;
class MainWindow;

// File, Print..., Print preview and Export to PDF...: the table's pages as the print library
// draws them, for a printer, its preview or a PDF file. Placed after Exit, before the recent
// entries.
class PrintCommands : public QObject {
    Q_OBJECT

public:
    PrintCommands(Forms& forms, MainWindow& window, QMenu& fileMenu, QAction& exitEntry);

    QAction* Print1;
    QAction* PrintPreview1;
    QAction* ExportPdf1;

    // Writes the PDF file as a command, with the progress and Cancel of long work; an error (a
    // refused table, a failed write) goes to the error box.
    void exportPdf(const QString& fileName);
    // Export to PDF... inside a running command: the refusal of a table of too many pages, then
    // the file dialog, then the file written.
    void chooseAndExportPdf();

private:
    void print();
    void preview();
    void askForPdf();
    // Inside a command: the pages drawn off the window's thread, then the file written.
    void writePdf(const QString& fileName);
    // Draws the pages onto the printer; false, after the refusal's message, when the table has
    // more pages than a printout may.
    bool paint(QPrinter& printer);

    Forms& forms_;
    MainWindow& window_;
};

} // namespace verilune
