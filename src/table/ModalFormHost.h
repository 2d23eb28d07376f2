#pragma once

#include <functional>
#include <string>

namespace verilune {

enum class ModalForm { Conditions, Actions, About };

// How the user ended a modal editor: by closing its window, which commits what was typed, or
// with Escape, which cancels the edit.
enum class EditEnd { Committed, Cancelled };

// What the table page needs of the desktop: its double-click edits show the conditions and
// actions pages as modal editors. The platform provides it; the table page knows no more of it.
class ModalFormHost {
public:
    virtual ~ModalFormHost() = default;
    // Shows the form modally and returns when the user has closed it.
    virtual void ShowModal(ModalForm form) = 0;
    // Shows the conditions or actions page as a modal editor. Before a close commits, refusal()
    // tells why the typed text cannot be taken (empty when it can); the editor then shows that
    // message and stays open with the text, for the user to mend or to cancel. A host without an
    // editor of its own shows the form as ShowModal does, and every close commits.
    virtual EditEnd EditModally(ModalForm form, const std::function<std::string()>& refusal) {
        static_cast<void>(refusal);
        ShowModal(form);
        return EditEnd::Committed;
    }
};

} // namespace verilune
