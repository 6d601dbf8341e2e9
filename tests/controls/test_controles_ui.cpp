/*
 * Drives the field helpers on real Qt widgets and checks only what they visibly change: the Base
 * palette colour against an exact silver, the focus policy, the enabled state, keyboard focus and
 * the override cursor. Each test builds a parent widget that owns the children created with new,
 * so they are destroyed with it when the test returns. The rejection test registers the expected
 * error icon and text with InteracaoRoteirizada before making the call that shows the message.
 */
#include "base/Excecao.h"
#include "controls/Controles.h"

#include "support/InteracaoRoteirizada.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

using namespace tavro;

namespace {

// Compared by exact RGB, so the helpers must paint exactly 192,192,192 for a field that takes no
// input.
const QColor Prata(192, 192, 192);

// Reads the Base role of the widget's own palette, the background of a line edit's text area.
QColor Fundo(const QWidget* w) {
    return w->palette().color(QPalette::Base);
}

}  // namespace

TEST(AjustaCorCampo, SomenteLeituraOuDesabilitadoFicaPrataSemTabulacao) {
    QWidget janela;
    auto* editavel = new QLineEdit(&janela);
    auto* leitura = new QLineEdit(&janela);
    leitura->setReadOnly(true);
    auto* desabilitado = new QLineEdit(&janela);
    desabilitado->setEnabled(false);
    // Each edit goes through AjustaCorCampo once; the checks below show that colour and tab stop
    // follow the read-only and enabled states.
    for (QWidget* w : {static_cast<QWidget*>(editavel), static_cast<QWidget*>(leitura),
                       static_cast<QWidget*>(desabilitado)}) {
        AjustaCorCampo(w);
    }
    EXPECT_NE(Fundo(editavel), Prata);
    EXPECT_EQ(editavel->focusPolicy(), Qt::StrongFocus);
    EXPECT_EQ(Fundo(leitura), Prata);
    EXPECT_EQ(leitura->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(Fundo(desabilitado), Prata);

    // Back to editable: the standard colour and the tab stop return.
    leitura->setReadOnly(false);
    // Recolouring after read-only is cleared must restore the application palette's Base colour
    // rather than leave the silver.
    AjustaCorCampo(leitura);
    EXPECT_EQ(Fundo(leitura), QApplication::palette().color(QPalette::Base));
    EXPECT_EQ(leitura->focusPolicy(), Qt::StrongFocus);
}

TEST(HabilitaControles, DesabilitaTudoMenosRotulosERecolore) {
    QWidget container;
    auto* rotulo = new QLabel(QStringLiteral("Nome"), &container);
    auto* campo = new QLineEdit(&container);
    auto* grupo = new QGroupBox(&container);
    auto* interno = new QLineEdit(grupo);
    auto* opcoes = new QGroupBox(&container);
    auto* opcao = new QRadioButton(opcoes);
    new QRadioButton(opcoes);

    // Labels stay enabled while every other child, nested group contents included, is disabled and
    // turned silver.
    HabilitaControles(&container, false);
    EXPECT_TRUE(rotulo->isEnabled());
    EXPECT_FALSE(campo->isEnabled());
    EXPECT_EQ(Fundo(campo), Prata);
    EXPECT_FALSE(interno->isEnabled());  // recursion into the group
    EXPECT_EQ(Fundo(interno), Prata);
    EXPECT_FALSE(opcoes->isEnabled());
    EXPECT_FALSE(opcao->isEnabled());

    HabilitaControles(&container, true);
    EXPECT_TRUE(campo->isEnabled());
    EXPECT_NE(Fundo(campo), Prata);
    EXPECT_TRUE(interno->isEnabled());
    EXPECT_TRUE(opcao->isEnabled());
}

TEST(RejeitaCampo, MostraErroDaFocoEAbortaEmSilencio) {
    QWidget janela;
    auto* layout = new QVBoxLayout(&janela);
    auto* outro = new QLineEdit(&janela);
    auto* campo = new QLineEdit(&janela);
    layout->addWidget(outro);
    layout->addWidget(campo);
    janela.show();
    QApplication::setActiveWindow(&janela);
    outro->setFocus();

    // Called outside EXPECT_THROW, so any exception on a false condition would fail the test.
    RejeitaCampo(false, QStringLiteral("não aparece"), campo);  // condition false: nothing happens

    teste::InteracaoRoteirizada interacao;
    interacao.esperaMensagem(Icone::Erro, QStringLiteral("CPF inválido."));
    // The wait cursor set here must be removed by the rejection, as the null overrideCursor check
    // below shows.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    EXPECT_THROW(RejeitaCampo(true, QStringLiteral("CPF inválido."), campo), EAbort);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(campo->hasFocus());
}
