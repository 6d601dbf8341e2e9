/*
 * Shows one bound institution in five read-only fields, with edit and delete buttons that are
 * enabled only while an institution is bound. vincula stores the pointer and refills the fields.
 * The constructor's observer on the context's institution list either refills the page or, once
 * the bound institution is no longer found in the list, unbinds it before anything reads it.
 * FormataTelefone lays out the phone number shown here.
 */
#include "model/ui/PaginaInstituicao.h"

#include "base/Documentos.h"
#include "controls/Controles.h"
#include "model/ui/DadosInstIndi.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tavro {

// Ten characters are split into two, four and four, so "1134567890" becomes "(11)3456-7890". Any
// other length, empty text included, is returned unchanged.
QString FormataTelefone(const QString& digitos) {
    if (digitos.size() != 10) {
        return digitos;
    }
    return QLatin1Char('(') + digitos.left(2) + QLatin1Char(')') + digitos.mid(2, 4) +
           QLatin1Char('-') + digitos.mid(6);
}

TfrmPaginaInstituicao::TfrmPaginaInstituicao(const ContextoInstituicoes& contexto, QWidget* parent)
    : QWidget(parent),
      contexto_(contexto),
      dialogo_(std::make_unique<FonteDadosInstituicaoDialogo>(this)),
      fonte_(dialogo_.get()) {
    auto* dados = new QGroupBox(QStringLiteral("Dados da Instituição"), this);
    grupo = new QGroupBox(QStringLiteral("Instituição de administração indireta"), dados);
    auto* campos = new QFormLayout(grupo);
    // Each call creates a read-only field coloured by AjustaCorCampo and adds it to the group's
    // form, so the rows appear in call order.
    auto campo = [&](const QString& rotulo) {
        auto* e = new QLineEdit(grupo);
        e->setReadOnly(true);
        AjustaCorCampo(e);
        campos->addRow(rotulo, e);
        return e;
    };
    edtNome = campo(QStringLiteral("Nome:"));
    edtCNPJ = campo(QStringLiteral("CNPJ:"));
    edtResponsavel = campo(QStringLiteral("Responsável:"));
    edtTelefone = campo(QStringLiteral("Telefone:"));
    edtEmail = campo(QStringLiteral("E-mail:"));
    btnEditar = new QPushButton(QStringLiteral("Editar"), dados);
    btnExcluir = new QPushButton(QStringLiteral("Excluir"), dados);

    auto* botoes = new QHBoxLayout;
    botoes->addWidget(btnEditar);
    botoes->addWidget(btnExcluir);
    botoes->addStretch();
    auto* interno = new QVBoxLayout(dados);
    interno->addWidget(grupo);
    interno->addLayout(botoes);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(dados);
    layout->addStretch();

    connect(btnEditar, &QPushButton::clicked, this, &TfrmPaginaInstituicao::edita);
    connect(btnExcluir, &QPushButton::clicked, this, &TfrmPaginaInstituicao::exclui);
    observador_ = contexto_.lista.observa([this] {
        // posicao below zero means the institution is gone from the list. This check must come
        // before atualiza, because atualiza dereferences the pointer.
        if (instituicao_ && contexto_.lista.posicao(instituicao_) < 0) {
            vincula(nullptr);  // it is leaving (perhaps being freed): never read it again
        } else {
            atualiza();
        }
    });
    // instituicao_ starts null, so this first fill shows the default caption, empty fields and
    // disabled buttons.
    atualiza();
}

TfrmPaginaInstituicao::~TfrmPaginaInstituicao() {
    contexto_.lista.deixaDeObservar(observador_);
}

void TfrmPaginaInstituicao::defineFonte(FonteDadosInstituicao* fonte) {
    fonte_ = fonte ? fonte : dialogo_.get();
}

void TfrmPaginaInstituicao::vincula(TInstituicao* instituicao) {
    instituicao_ = instituicao;
    atualiza();
}

void TfrmPaginaInstituicao::atualiza() {
    const TInstituicao* i = instituicao_;
    // The caption comes from TituloGrupoInstituicao only while an institution is bound.
    grupo->setTitle(i ? TituloGrupoInstituicao(*i)
                      : QStringLiteral("Instituição de administração indireta"));
    edtNome->setText(i ? i->nome() : QString());
    // An empty CNPJ is shown empty instead of being passed to FormataCNPJ.
    edtCNPJ->setText(i && !i->cnpj().isEmpty() ? FormataCNPJ(i->cnpj()) : QString());
    edtResponsavel->setText(i ? i->responsavel() : QString());
    edtTelefone->setText(i ? FormataTelefone(i->telefone()) : QString());
    edtEmail->setText(i ? i->email() : QString());
    btnEditar->setEnabled(i != nullptr);
    btnExcluir->setEnabled(i != nullptr);
}

void TfrmPaginaInstituicao::edita() {
    // The institution itself is passed as the last argument. After a successful edit the fields
    // are refilled here, before alterado is emitted.
    if (instituicao_ && EditaInstituicao(contexto_, *fonte_, *instituicao_, instituicao_)) {
        atualiza();
        Q_EMIT alterado();
    }
}

void TfrmPaginaInstituicao::exclui() {
    // Unbinding after a delete is left to the list observer, which drops the institution once
    // posicao no longer finds it.
    if (instituicao_ && ExcluiInstituicao(contexto_, *instituicao_)) {
        Q_EMIT alterado();
    }
}

}  // namespace tavro
