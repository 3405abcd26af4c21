#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

class QLabel;
class QHBoxLayout;

// A notice in place of the page: what happened to it and what the user can
// do next. It covers the whole view it is made for, follows its size, and
// stays until hidden (the view hides it when the next load starts).
class WebPageNotice final : public QWidget
{
    Q_OBJECT
public:
    struct Button {
        QString name; // object name, for tests
        QString text;
        std::function<void()> action;
    };

    explicit WebPageNotice(QWidget *view);

    // Shows the notice, the first button focused.
    void present(const QString &name, const QString &heading, const QString &text,
                 const QList<Button> &buttons);
    // The name given to the notice shown, empty while none is.
    QString shown() const { return isHidden() ? QString() : objectName(); }
    void dismiss();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLabel *m_heading = nullptr;
    QLabel *m_text = nullptr;
    QHBoxLayout *m_buttons = nullptr;
};
