#pragma once
// The menus of a plan window: the six top menus that take the main window's
// menu bar while the window is active ("&Bestand", "&Bewerken", "&Beeld",
// "&Extra", "&Venster", "&Help") and the element grid's pop-up menu, each an
// array of items addressed by index as the command state and the window's
// handlers know them. A separator ("-") is an item too, so the indexes stay
// those of the design. Clicking an item (or opening a top menu) calls the
// window's handler with the menu and the index.

#include "frame/PlanMenus.h"

#include <QObject>
#include <QString>

#include <functional>
#include <map>
#include <vector>

class QMenu;
class QWidget;

class PlanWindowMenus : public QObject, public PlanMenus {
public:
    // The arrays without an add or select role of their own.
    enum eOther { mnuExtra = 100, mnuVenster, mnuHelp, hmnuMain };

    // The menus belong to the window's object, not to its form: they go when
    // the window does.
    explicit PlanWindowMenus(QWidget* owner);
    ~PlanWindowMenus() override;

    // (menu, index): an item was chosen; for hmnuMain a top menu opened.
    std::function<void(int, int)> Clicked;

    // ---- PlanMenus --------------------------------------------------------
    QAction* Item(eMenu menu, int index) override { return ItemOf(menu, index); }
    int UBound(eMenu menu) const override;
    QAction* Load(eMenu menu, int index) override;
    void Unload(eMenu menu, int index) override;
    void SetKeyTag(eMenu menu, int index, int kind, int id, int data) override;

    QAction* ItemOf(int menu, int index) const;
    // The top menus in their order, for the main window's menu bar.
    const std::vector<QMenu*>& TopMenus() const { return top_; }
    QMenu& Popup() const { return *popup_; }
    // Disables or enables the six top menus (the window lock).
    void SetTopMenusEnabled(bool enabled);

    // The open windows, listed under "&Venster" after its own items: each
    // numbered with its caption, the active one checked; choosing one
    // brings that window to the front.
    struct ListedWindow {
        QString caption;
        bool active = false;
        std::function<void()> bringToFront;
    };
    void SetWindowList(const std::vector<ListedWindow>& windows);

private:
    struct Spec {
        const char* caption;
        const char* shortcut;
    };
    QMenu* AddTop(const char* caption);
    void Fill(int menu, QMenu& parent, const std::vector<Spec>& items);
    QAction* AddItem(int menu, QMenu& parent, int index, const Spec& spec);
    void Connect(int menu, int index, QAction* item);
    void BuildBestand();
    void BuildBewerken();
    void BuildBeeld();
    void BuildOthers();
    void BuildPopup();

    QWidget* owner_;
    std::vector<QMenu*> top_;
    QMenu* popup_ = nullptr;
    std::map<int, QMenu*> parents_;                 // where each array's items go
    std::map<int, std::map<int, QAction*>> items_;  // menu → index → item
    std::vector<QAction*> windowList_;              // under "&Venster", rebuilt as it opens
};
