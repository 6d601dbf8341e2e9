/*
 * Shows the constitutional-limits page and writes every user change straight into the
 * declaration's `limites`, marking it changed. The constructor builds the option buttons, the
 * justification text and the responsible's fields, and connects each one to its field in
 * `limites`. `carrega` fills the widgets from the declaration with `carregando_` set, so the
 * handlers ignore the signals this raises. `textoAlterado` trims the text to the stored limit
 * before saving it with CR LF line breaks.
 */
#include "shell/ui/PaginaLimites.h"

#include "base/InteracaoUsuario.h"
#include "controls/Controles.h"
#include "shell/principal/CamposMascarados.h"
#include "shell/principal/Responsaveis.h"
#include "shell/principal/TextosPrincipal.h"
#include "shell/ui/CampoMascarado.h"
#include "shell/ui/LayoutPaginas.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextCursor>
#include <QVBoxLayout>

namespace tavro {

QString CortaJustificativa(const QString& texto, int maximo) {
    int armazenados = 0;
    // Each "\n" counts as two because it is stored as "\r\n". With maximo 5 and "ab\ncd", the
    // running count goes 1, 2, 4, 5, 6, so at 'd' the function returns "ab\nc", which is stored as
    // the 5 characters "ab\r\nc".
    for (qsizetype i = 0; i < texto.size(); ++i) {
        armazenados += texto.at(i) == QLatin1Char('\n') ? 2 : 1;
        if (armazenados > maximo) {
            return texto.left(i);
        }
    }
    // The whole text fits, so it comes back unchanged.
    return texto;
}

PaginaLimites::PaginaLimites(Declaracao& declaracao, QWidget* parent)
    : QWidget(parent), declaracao_(declaracao) {
    auto* pagina = new QVBoxLayout(this);
    auto* titulo = new QLabel(
        QStringLiteral("Justificativa para o Cumprimento dos Limites Constitucionais"), this);
    QFont fonte = titulo->font();
    fonte.setBold(true);
    titulo->setFont(fonte);
    pagina->addWidget(titulo);

    auto* grpOpcao = new QGroupBox(
        QStringLiteral(
            "Assumo a responsabilidade das informações preenchidas conforme ressalva abaixo"),
        this);
    auto* caixaOpcao = new QVBoxLayout(grpOpcao);
    igual_ = new QRadioButton(QStringLiteral("A metodologia adotada para apuração dos limites "
                                             "constitucionais é igual à do TCE/TCM."),
                              grpOpcao);
    difere_ = new QRadioButton(QStringLiteral("A metodologia adotada para apuração dos limites "
                                              "constitucionais difere da usada pelo TCE/TCM."),
                               grpOpcao);
    caixaOpcao->addWidget(igual_);
    caixaOpcao->addWidget(difere_);
    opcoes_ = new QButtonGroup(this);
    // The ids 0 and 1 are the values kept in `opcao`, and `carrega` compares against them.
    opcoes_->addButton(igual_, 0);
    opcoes_->addButton(difere_, 1);
    pagina->addWidget(grpOpcao);

    // The group's caption is too long for a frame title: it wraps above the fields instead.
    justificativa_ = new QGroupBox(this);
    auto* caixaJustificativa = new QVBoxLayout(justificativa_);
    auto* tituloJustificativa = RotuloQuebravel(
        QStringLiteral("Justificativa da diferença na metodologia de cálculo para obtenção do "
                       "percentual em Manutenção e Desenvolvimento do Ensino - MDE"),
        justificativa_);
    fonte = tituloJustificativa->font();
    fonte.setBold(true);
    tituloJustificativa->setFont(fonte);
    caixaJustificativa->addWidget(tituloJustificativa);
    caixaJustificativa->addWidget(new QLabel(QStringLiteral("Justificativa:"), justificativa_));
    texto_ = new QPlainTextEdit(justificativa_);
    texto_->setTabChangesFocus(true);
    caixaJustificativa->addWidget(texto_, 1);
    auto* grpResponsavel = new QGroupBox(QStringLiteral("Responsável"), justificativa_);
    auto* form = new QFormLayout(grpResponsavel);
    nome_ = CampoTexto(grpResponsavel, 100);
    cpf_ = new TCampoMascarado(MascaraCPF, grpResponsavel);
    telefone_ = new TCampoMascarado(MascaraTelefone, grpResponsavel);
    cargo_ = CampoTexto(grpResponsavel, 100);
    cpf_->setMaximumWidth(200);
    telefone_->setMaximumWidth(200);
    form->addRow(QStringLiteral("Nome:"), nome_);
    form->addRow(QStringLiteral("CPF:"), cpf_);
    form->addRow(QStringLiteral("Telefone:"), telefone_);
    form->addRow(QStringLiteral("Cargo/Função:"), cargo_);
    caixaJustificativa->addWidget(grpResponsavel);
    pagina->addWidget(justificativa_, 1);

    // The lambdas capture this reference and write into the `limites` object it referred to at
    // construction.
    JustificativaLimites& j = declaracao_.gerais().limites;
    connect(opcoes_, &QButtonGroup::idToggled, this, [this, &j](int id, bool marcado) {
        // `idToggled` also fires for the button being unchecked and while `carrega` sets the
        // buttons, so only a new choice by the user is stored.
        if (carregando_ || !marcado || j.opcao == id) {
            return;
        }
        j.opcao = id;
        declaracao_.marcaAlteracao();
    });
    connect(texto_, &QPlainTextEdit::textChanged, this, &PaginaLimites::textoAlterado);
    connect(nome_, &QLineEdit::textEdited, this, [this, &j](const QString& t) {
        j.nome = t;
        declaracao_.marcaAlteracao();
    });
    connect(cargo_, &QLineEdit::textEdited, this, [this, &j](const QString& t) {
        j.cargo = t;
        declaracao_.marcaAlteracao();
    });
    connect(cpf_, &TCampoMascarado::editado, this, [this, &j](const QString& v) {
        j.cpf = v;
        declaracao_.marcaAlteracao();
    });
    connect(telefone_, &TCampoMascarado::editado, this, [this, &j](const QString& v) {
        j.telefone = v;
        declaracao_.marcaAlteracao();
    });
    // Only the CPF is checked on leaving the field; the phone has only its mask.
    ValidaAoSair(cpf_, CPFAceito, TextoCPFInvalido);
}

void PaginaLimites::textoAlterado() {
    if (carregando_) {
        return;
    }
    QString texto = texto_->toPlainText();
    // The check measures the text as stored, with each line break counting as two characters.
    const QString cortado = CortaJustificativa(texto, TamanhoJustificativa);
    if (cortado.size() != texto.size()) {
        // Past the limit: what was typed beyond it is dropped, the caret stays at the end.
        carregando_ = true;
        texto_->setPlainText(cortado);
        texto_->moveCursor(QTextCursor::End);
        carregando_ = false;
        texto = cortado;
    }
    // The declaration keeps CR LF breaks, so the conversion happens before comparing with the
    // stored text.
    texto.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    JustificativaLimites& j = declaracao_.gerais().limites;
    // Nothing is marked when the stored text is already equal, for example when a cut puts back
    // text the declaration already holds.
    if (texto == j.texto) {
        return;
    }
    j.texto = texto;
    declaracao_.marcaAlteracao();
}

void PaginaLimites::carrega() {
    const JustificativaLimites& j = declaracao_.gerais().limites;
    carregando_ = true;
    // An exclusive group will not uncheck its checked button, so exclusivity is lifted while both
    // buttons are set. This lets an `opcao` other than 0 or 1 show with neither button checked.
    opcoes_->setExclusive(false);
    igual_->setChecked(j.opcao == 0);
    difere_->setChecked(j.opcao == 1);
    opcoes_->setExclusive(true);
    texto_->setPlainText(QuebrasDeLinha(j.texto));
    nome_->setText(j.nome);
    cpf_->defineValor(j.cpf);
    telefone_->defineValor(j.telefone);
    cargo_->setText(j.cargo);
    carregando_ = false;
}

void PaginaLimites::habilitaJustificativa(bool habilitado) {
    justificativa_->setEnabled(habilitado);
    HabilitaControles(justificativa_, habilitado);
}

}  // namespace tavro
