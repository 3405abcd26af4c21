#pragma once

#include <QCheckBox>

// The configuration window's check boxes. A box's state is the number the
// setting stores: 0 cleared, 1 ticked, 2 greyed. Only a stored 2 makes a
// box greyed; a click on a greyed box ticks it. Captions wrap onto a
// second line within the box, as the window's narrow columns need.
class ConfigCheckBox : public QCheckBox
{
public:
    ConfigCheckBox(const QString &text, QWidget *parent);

    int state() const;
    // False, and nothing changes, for a number that is no state.
    bool setState(int state);

    // Makes the box tall enough for its wrapped caption, up to `maxHeight`
    // pixels, never lower than it is.
    void growToFit(int maxHeight);

protected:
    void nextCheckState() override;
    void paintEvent(QPaintEvent *event) override;

private:
    QRect textRect() const;
};
