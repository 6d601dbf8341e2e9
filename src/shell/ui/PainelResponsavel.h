#pragma once
// One responsible person of the general data (the "Receita" or the "Despesa" tab): Nome,
// CPF, CNPJ, Telefone and E-mail, bound to its Responsavel in the open declaration.
//
// Every user edit is written into the declaration at once and marks it changed. Filling the CPF
// clears the CNPJ and vice versa; leaving a filled CPF or CNPJ that fails its check shows the
// error box and puts the focus back.

#include "declaration/Declaracao.h"

#include <QWidget>

class QLineEdit;

namespace tavro {

class TCampoMascarado;

class PainelResponsavel : public QWidget {
    Q_OBJECT
public:
    PainelResponsavel(Declaracao& declaracao, Responsavel& responsavel, QWidget* parent = nullptr);

    // Shows the declaration's values (without marking a change).
    void carrega();

    QLineEdit* edtNome() const { return nome_; }
    TCampoMascarado* edtCPF() const { return cpf_; }
    TCampoMascarado* edtCNPJ() const { return cnpj_; }
    TCampoMascarado* edtTelefone() const { return telefone_; }
    QLineEdit* edtEmail() const { return email_; }

private:
    Declaracao& declaracao_;
    Responsavel& responsavel_;
    QLineEdit* nome_;
    TCampoMascarado* cpf_;
    TCampoMascarado* cnpj_;
    TCampoMascarado* telefone_;
    QLineEdit* email_;
};

}  // namespace tavro
