#pragma once

class CTesmarDoc;
class CTesmarView;

// What the view's paint needs of the object panel: a refresh of its
// description, buttons, step list and selected line.
class CObjectPanelLink {
public:
    virtual bool UpdatePanel() = 0;

protected:
    ~CObjectPanelLink() = default;
};

// The three non-owning pointers through which the document, the view and the
// object panel find one another. The application object carries them (it
// registers its own with SetAppLinks); without one, as in tests and
// tesmar-cli, a process-wide default set is used. Null at start, set once by
// the document (after each successful new or open), the view (when it is
// created) and the main frame (at the end of its creation); never reset.
struct CAppLinks {
    CTesmarDoc* m_pCurrentDoc = nullptr;
    CTesmarView* m_pCurrentView = nullptr;
    CObjectPanelLink* m_pObjectPanel = nullptr;
};

CAppLinks& AppLinks();
void SetAppLinks(CAppLinks* links);
