#pragma once
// The constitutional-limits page: whether the methodology used for the limits equals the audit
// court's, and, when it differs, the justification text and its responsible person. Bound to
// the open declaration's JustificativaLimites.
//
// The justification group is usable only while the second option (the methodology differs) is
// chosen (habilitaJustificativa). The text keeps its line breaks as CR LF and at most
// TamanhoJustificativa characters, counted as stored.

#include "declaration/Declaracao.h"

#include <QWidget>

class QButtonGroup;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;

namespace tavro {

class TCampoMascarado;

class PaginaLimites : public QWidget {
    Q_OBJECT
public:
    static constexpr int TamanhoJustificativa = 2500;

    PaginaLimites(Declaracao& declaracao, QWidget* parent = nullptr);

    // Shows the declaration's values (without marking a change).
    void carrega();
    void habilitaJustificativa(bool habilitado);

    QRadioButton* rbIgual() const { return igual_; }
    QRadioButton* rbDifere() const { return difere_; }
    QGroupBox* grpJustificativa() const { return justificativa_; }
    QPlainTextEdit* memJustificativa() const { return texto_; }
    QLineEdit* edtNome() const { return nome_; }
    TCampoMascarado* edtCPF() const { return cpf_; }
    TCampoMascarado* edtTelefone() const { return telefone_; }
    QLineEdit* edtCargo() const { return cargo_; }

private:
    void textoAlterado();

    Declaracao& declaracao_;
    bool carregando_ = false;
    QButtonGroup* opcoes_;
    QRadioButton* igual_;
    QRadioButton* difere_;
    QGroupBox* justificativa_;
    QPlainTextEdit* texto_;
    QLineEdit* nome_;
    TCampoMascarado* cpf_;
    TCampoMascarado* telefone_;
    QLineEdit* cargo_;
};

// `texto` (line breaks as "\n") cut so that, stored with CR LF line breaks, it has at most
// `maximo` characters.
QString CortaJustificativa(const QString& texto, int maximo);

}  // namespace tavro
