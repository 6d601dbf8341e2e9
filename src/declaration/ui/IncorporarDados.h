#pragma once
// The selection dialog of "Incorporar dados": which parts of the other file to take.

#include "declaration/IncorporarDados.h"

#include <QDialog>

#include <optional>

class QCheckBox;
class QPushButton;

namespace tavro {

class TfrmIncorporarDados : public QDialog {
    Q_OBJECT
public:
    explicit TfrmIncorporarDados(QWidget* parent = nullptr);

    // Shows the dialog modally; the checked parts, or nullopt when cancelled.
    std::optional<PartesIncorporacao> executa();
    PartesIncorporacao partes() const;

    QCheckBox* chkRecDireta = nullptr;
    QCheckBox* chkDespDireta = nullptr;
    QCheckBox* chkRecIndireta = nullptr;
    QCheckBox* chkDespIndireta = nullptr;
    QCheckBox* chkInfComplementares = nullptr;
    QCheckBox* chkDemosDespConsol = nullptr;
    QCheckBox* chkLimitesConst = nullptr;
    QPushButton* btnIncorporar = nullptr;
    QPushButton* btnCancelar = nullptr;

private:
    void atualizaIncorporar();
};

}  // namespace tavro
