#pragma once
// The direct-administration page: Nome, E-mail, Responsável, CNPJ and Telefone of the
// municipality's direct administration, bound to the open declaration.

#include "declaration/Declaracao.h"

#include <QWidget>

class QLineEdit;

namespace tavro {

class TCampoMascarado;

class PaginaAdministracaoDireta : public QWidget {
    Q_OBJECT
public:
    PaginaAdministracaoDireta(Declaracao& declaracao, QWidget* parent = nullptr);

    // Shows the declaration's values (without marking a change).
    void carrega();

    QLineEdit* edtNome() const { return nome_; }
    QLineEdit* edtEmail() const { return email_; }
    QLineEdit* edtResponsavel() const { return responsavel_; }
    TCampoMascarado* edtCNPJ() const { return cnpj_; }
    TCampoMascarado* edtTelefone() const { return telefone_; }

private:
    Declaracao& declaracao_;
    QLineEdit* nome_;
    QLineEdit* email_;
    QLineEdit* responsavel_;
    TCampoMascarado* cnpj_;
    TCampoMascarado* telefone_;
};

}  // namespace tavro
