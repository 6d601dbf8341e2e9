/*
 * Builds one responsible person's panel as a grid and writes each user edit into the bound
 * `Responsavel`, marking the declaration changed. The CPF and CNPJ handlers go through `DefineCPF`
 * and `DefineCNPJ`, and the other field is emptied only when that call returns true. `carrega`
 * copies the `Responsavel` back into the fields.
 */
#include "shell/ui/PainelResponsavel.h"

#include "shell/principal/CamposMascarados.h"
#include "shell/principal/Responsaveis.h"
#include "shell/ui/CampoMascarado.h"
#include "shell/ui/LayoutPaginas.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace tavro {

PainelResponsavel::PainelResponsavel(Declaracao& declaracao, Responsavel& responsavel,
                                     QWidget* parent)
    : QWidget(parent), declaracao_(declaracao), responsavel_(responsavel) {
    nome_ = CampoTexto(this, 100);
    cpf_ = new TCampoMascarado(MascaraCPF, this);
    cnpj_ = new TCampoMascarado(MascaraCNPJ, this);
    telefone_ = new TCampoMascarado(MascaraTelefone, this);
    email_ = CampoTexto(this, 50);

    auto* grade = new QGridLayout(this);
    grade->addWidget(new QLabel(QStringLiteral("Nome:"), this), 0, 0);
    // The name spans columns 1 to 3, the full width of the two field columns below it.
    grade->addWidget(nome_, 0, 1, 1, 3);
    grade->addWidget(new QLabel(QStringLiteral("CPF:"), this), 1, 0);
    grade->addWidget(cpf_, 1, 1);
    grade->addWidget(new QLabel(QStringLiteral("CNPJ:"), this), 1, 2);
    grade->addWidget(cnpj_, 1, 3);
    grade->addWidget(new QLabel(QStringLiteral("Telefone:"), this), 2, 0);
    grade->addWidget(telefone_, 2, 1);
    grade->addWidget(new QLabel(QStringLiteral("E-mail:"), this), 2, 2);
    grade->addWidget(email_, 2, 3);
    // Extra width goes to the field columns only, with column 3 (CNPJ, e-mail) growing twice as
    // fast as column 1.
    grade->setColumnStretch(1, 1);
    grade->setColumnStretch(3, 2);
    // The chain fixes Tab to go name, CPF, CNPJ, phone, e-mail, row by row.
    setTabOrder(nome_, cpf_);
    setTabOrder(cpf_, cnpj_);
    setTabOrder(cnpj_, telefone_);
    setTabOrder(telefone_, email_);

    auto marca = [this] { declaracao_.marcaAlteracao(); };
    // `textEdited` fires only on user edits, not on `setText`, so `carrega` filling these fields
    // reaches no handler.
    connect(nome_, &QLineEdit::textEdited, this, [this, marca](const QString& t) {
        responsavel_.nome = t;
        marca();
    });
    connect(email_, &QLineEdit::textEdited, this, [this, marca](const QString& t) {
        responsavel_.email = t;
        marca();
    });
    connect(telefone_, &TCampoMascarado::editado, this, [this, marca](const QString& v) {
        responsavel_.telefone = v;
        marca();
    });
    // Either a CPF or a CNPJ: typing one clears the other.
    connect(cpf_, &TCampoMascarado::editado, this, [this, marca](const QString& v) {
        if (DefineCPF(responsavel_, v)) {
            cnpj_->defineValor(QString());
        }
        marca();
    });
    connect(cnpj_, &TCampoMascarado::editado, this, [this, marca](const QString& v) {
        if (DefineCNPJ(responsavel_, v)) {
            cpf_->defineValor(QString());
        }
        marca();
    });
    ValidaAoSair(cpf_, CPFAceito, TextoCPFInvalido);
    ValidaAoSair(cnpj_, CNPJAceito, TextoCNPJInvalido);
}

void PainelResponsavel::carrega() {
    // No guard flag is set here. Name and e-mail rely on `setText` not emitting `textEdited`.
    nome_->setText(responsavel_.nome);
    cpf_->defineValor(responsavel_.cpf);
    cnpj_->defineValor(responsavel_.cnpj);
    telefone_->defineValor(responsavel_.telefone);
    email_->setText(responsavel_.email);
}

}  // namespace tavro
