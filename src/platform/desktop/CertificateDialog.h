#pragma once

#include "platform/desktop/Dialogs.h"

#include <QDialog>

// Tells which site's certificate cannot be trusted and why. Go back is the
// default; "Continue to this site" is there only when the engine allows it.
class CertificateDialog final : public QDialog
{
    Q_OBJECT
public:
    explicit CertificateDialog(const Dialogs::CertificateProblem &problem, QWidget *parent = nullptr);

    Dialogs::CertificateAnswer answer() const { return m_answer; }

private:
    Dialogs::CertificateAnswer m_answer = Dialogs::CertificateAnswer::goBack;
};
