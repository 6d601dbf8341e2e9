#pragma once
// The About window: product name, version and build date, the service's web site and the
// credits. Esc, also inside the credits, closes it as OK does.

#include <QDate>
#include <QDialog>

namespace tavro {

class TfrmSobre : public QDialog {
    Q_OBJECT
public:
    TfrmSobre(const QString& versao, const QDate& data, QWidget* parent = nullptr);

    void reject() override { accept(); }
};

}  // namespace tavro
