#pragma once

#include "mdi/MainExplorerMenus.h"

#include <QList>
#include <QMainWindow>

class ExplorerMDIForm;
class MdiToolbar;
class Program;
class QMdiArea;

// The frame of the MDI window mode: the menu bar and the picture toolbar of
// that mode over an MDI area of browser children. One per run; it is brought
// up by the first child that opens, and closing it ends the program.
class MainExplorer : public QMainWindow
{
    Q_OBJECT
public:
    // How the children are arranged.
    enum Arrangement { Cascade = 0, TileHorizontally = 1 };

    explicit MainExplorer(Program &program);
    ~MainExplorer() override;

    // The load steps; run once the program knows this frame, since loading
    // opens the primary child, which looks for its frame.
    void load();

    QMdiArea *mdiArea() const { return m_area; }
    MdiToolbar *toolbar() const { return m_toolbar; }
    const MainExplorerMenus &menus() const { return m_menus; }

    // The child that page commands act on: the active one, or the one last
    // active while the frame itself is not; null without children.
    ExplorerMDIForm *activeChild() const;
    // The open children, in the order they were opened.
    QList<ExplorerMDIForm *> children() const;

    // Restores every child, then cascades or tiles them.
    void arrange(Arrangement arrangement);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void wireMenus();
    void runToolbarCommand(int index);
    void toggleArrangement();
    void closeChildren();
    void setWorkingOffline(bool offline);
    void setToolbarShown(bool shown);
    void setZoom(int level);

    Program &m_program;
    QMdiArea *m_area = nullptr;
    MdiToolbar *m_toolbar = nullptr;
    MainExplorerMenus m_menus;
};

// Brings up the program's one frame, creating and loading it when it is not
// open.
MainExplorer *showMdiFrame(Program &program);
