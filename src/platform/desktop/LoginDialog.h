#pragma once

#include "platform/desktop/Dialogs.h"

#include <QDialog>

class QLineEdit;

// Asks for the name and password a site or a proxy wants, naming who asks.
class LoginDialog final : public QDialog
{
    Q_OBJECT
public:
    explicit LoginDialog(const Dialogs::LoginRequest &request, QWidget *parent = nullptr);

    Dialogs::Login login() const;

private:
    QLineEdit *m_user = nullptr;
    QLineEdit *m_password = nullptr;
};
