#pragma once

#include <QWidget>

#include <QList>

#include <array>

class QCheckBox;
class QLabel;
class QToolButton;

// The frame's toolbar band MENU_TOOLBAR1: nine pictures PIC_TOOLBAR0 to
// PIC_TOOLBAR8 with their captions LBL_STATUS0 to LBL_STATUS8 (the index is
// also in each control's "index" property), and the hidden check box
// CHK_WINARRANGE that holds the state of the "Sort Window" toggle. The
// pictures are reached with Tab, left to right, pressed with Space, and
// named by their captions.
class MdiToolbar : public QWidget
{
    Q_OBJECT
public:
    static constexpr int Count = 9;

    explicit MdiToolbar(QWidget *parent);

    QToolButton *button(int index) const { return m_buttons.at(index); }
    QLabel *caption(int index) const { return m_captions.at(index); }
    QCheckBox *arrangeState() const { return m_arrange; }
    // The pictures in the order Tab takes them, left to right.
    QList<QToolButton *> buttonsInTabOrder() const;

Q_SIGNALS:
    // One handler for all nine pictures, told the clicked one's index.
    void clicked(int index);

private:
    std::array<QToolButton *, Count> m_buttons {};
    std::array<QLabel *, Count> m_captions {};
    QCheckBox *m_arrange = nullptr;
};
