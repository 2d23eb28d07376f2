#pragma once

namespace verilune {

enum class ModalForm { Conditions, Actions, About };

// What the table page needs of the desktop: its double-click edits show the conditions and
// actions pages as modal editors. The platform provides it; the table page knows no more of it.
class ModalFormHost {
public:
    virtual ~ModalFormHost() = default;
    // Shows the form modally and returns when the user has closed it.
    virtual void ShowModal(ModalForm form) = 0;
};

} // namespace verilune
