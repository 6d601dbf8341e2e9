/*
 * Builds the direct-administration form and binds each field to a string in the declaration's
 * general data. Edits flow one way: a user edit writes the field's text straight into the bound
 * string and marks the declaration changed, while carrega copies the stored values into the
 * fields. The lambdas hold references to those strings, so the declaration's AdministracaoDireta
 * must stay at the same address for the page's life.
 */
#include "shell/ui/PaginaAdministracaoDireta.h"

#include "shell/principal/CamposMascarados.h"
#include "shell/principal/Responsaveis.h"
#include "shell/ui/CampoMascarado.h"
#include "shell/ui/LayoutPaginas.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

namespace tavro {

PaginaAdministracaoDireta::PaginaAdministracaoDireta(Declaracao& declaracao, QWidget* parent)
    : QWidget(parent), declaracao_(declaracao) {
    auto* pagina = new QVBoxLayout(this);
    auto* grupo = new QGroupBox(QStringLiteral("Administração Direta"), this);
    auto* form = new QFormLayout(grupo);
    nome_ = CampoTexto(grupo, 100);
    email_ = CampoTexto(grupo, 50);
    responsavel_ = CampoTexto(grupo, 100);
    cnpj_ = new TCampoMascarado(MascaraCNPJ, grupo);
    telefone_ = new TCampoMascarado(MascaraTelefone, grupo);
    cnpj_->setMaximumWidth(200);
    telefone_->setMaximumWidth(200);
    form->addRow(QStringLiteral("Nome:"), nome_);
    form->addRow(QStringLiteral("E-mail:"), email_);
    form->addRow(QStringLiteral("Responsável:"), responsavel_);
    form->addRow(QStringLiteral("CNPJ:"), cnpj_);
    form->addRow(QStringLiteral("Telefone:"), telefone_);
    pagina->addWidget(grupo);
    pagina->addStretch(1);

    AdministracaoDireta& a = declaracao_.gerais().administracaoDireta;
    auto liga = [this](QLineEdit* campo, QString& destino) {
        // textEdited fires only on user edits, not on setText, so carrega does not mark a change.
        connect(campo, &QLineEdit::textEdited, this, [this, &destino](const QString& t) {
            destino = t;
            declaracao_.marcaAlteracao();
        });
    };
    liga(nome_, a.nome);
    liga(email_, a.email);
    liga(responsavel_, a.responsavel);
    auto ligaMascarado = [this](TCampoMascarado* campo, QString& destino) {
        connect(campo, &TCampoMascarado::editado, this, [this, &destino](const QString& v) {
            destino = v;
            declaracao_.marcaAlteracao();
        });
    };
    ligaMascarado(cnpj_, a.cnpj);
    ligaMascarado(telefone_, a.telefone);
    // Only the CNPJ is checked when focus leaves it; the telephone has no such check.
    ValidaAoSair(cnpj_, CNPJAceito, TextoCNPJInvalido);
}

void PaginaAdministracaoDireta::carrega() {
    const AdministracaoDireta& a = declaracao_.gerais().administracaoDireta;
    nome_->setText(a.nome);
    email_->setText(a.email);
    responsavel_->setText(a.responsavel);
    cnpj_->defineValor(a.cnpj);
    telefone_->defineValor(a.telefone);
}

}  // namespace tavro
