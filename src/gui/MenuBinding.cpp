/*
 * Joins the menu entries' triggered signals to member functions of the main form. Each lambda
 * connected here wraps its handler call in a second closure and hands that to dispatch, so no
 * handler runs straight from a signal. The code-export entries share ExportCode and differ in the
 * Language they carry, and the recent files come through one signal with the chosen name.
 */
#include "MenuBinding.h"

#include <QAction>

#include "MainMenu.h"
#include "app/formMain.h"
#include "codegen/Language.h"

namespace verilune {

void BindMenu(const MainMenu& menu, TfrmDecisionTableMain& main, const Dispatcher& dispatch,
              QObject& context) {
    const auto bind = [&](QAction* entry, void (TfrmDecisionTableMain::*handler)()) {
        // The slot outlives this call, so it takes its own copy of dispatch and of the member
        // pointer. main is held by reference and must live as long as the connection.
        QObject::connect(entry, &QAction::triggered, &context, [&main, dispatch, handler] {
            dispatch([&main, handler] { (main.*handler)(); });
        });
    };
    bind(menu.New1, &TfrmDecisionTableMain::New1Click);
    bind(menu.Open1, &TfrmDecisionTableMain::Open1Click);
    bind(menu.S1, &TfrmDecisionTableMain::S1Click);
    bind(menu.Saveas1, &TfrmDecisionTableMain::Saveas1Click);
    bind(menu.Exit1, &TfrmDecisionTableMain::Exit1Click);
    bind(menu.CheckCompleteness1, &TfrmDecisionTableMain::CheckCompleteness1Click);
    bind(menu.CheckCompleteness2, &TfrmDecisionTableMain::CheckCompleteness2Click);
    bind(menu.Reduce1, &TfrmDecisionTableMain::Reduce1Click);
    bind(menu.Undo1, &TfrmDecisionTableMain::Undo1Click);
    bind(menu.Redo1, &TfrmDecisionTableMain::Redo1Click);
    bind(menu.ReduceAll1, &TfrmDecisionTableMain::ReduceAll1Click);
    bind(menu.Minimize1, &TfrmDecisionTableMain::Minimize1Click);
    bind(menu.Analyse1, &TfrmDecisionTableMain::Analyse1Click);
    bind(menu.AddMissingRules1, &TfrmDecisionTableMain::AddMissingRules1Click);
    bind(menu.tohtml1, &TfrmDecisionTableMain::tohtml1Click);
    for (const MainMenu::CodeExport& code : menu.codeExports) {
        const Language& language = *code.language;
        // language refers to the object behind code.language, not to the loop's variable, so that
        // object must outlast the connection.
        QObject::connect(code.entry, &QAction::triggered, &context, [&main, dispatch, &language] {
            dispatch([&main, &language] { main.ExportCode(language); });
        });
    }
    bind(menu.fromcorvale1, &TfrmDecisionTableMain::fromcorvale1Click);
    bind(menu.toDMN1, &TfrmDecisionTableMain::toDMN1Click);
    bind(menu.toCSV1, &TfrmDecisionTableMain::toCSV1Click);
    bind(menu.fromDMN1, &TfrmDecisionTableMain::fromDMN1Click);
    bind(menu.fromCSV1, &TfrmDecisionTableMain::fromCSV1Click);
    bind(menu.About1, &TfrmDecisionTableMain::About1Click);
    QObject::connect(&menu, &MainMenu::recentChosen, &context,
                     [&main, dispatch](const std::string& name) {
                         // The inner closure copies the name and so does not depend on the
                         // signal's argument.
                         dispatch([&main, name] { main.MRUManager1Click(name); });
                     });
}

} // namespace verilune
