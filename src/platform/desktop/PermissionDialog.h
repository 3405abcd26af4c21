#pragma once

#include "platform/desktop/Dialogs.h"

#include <QDialog>

// Asks whether a site may use a feature of the computer; Deny is the default.
class PermissionDialog final : public QDialog
{
    Q_OBJECT
public:
    explicit PermissionDialog(const Dialogs::PermissionRequest &request, QWidget *parent = nullptr);

    bool allowed() const { return m_allowed; }

private:
    bool m_allowed = false;
};
