#pragma once
// The main window over a test declaration, on the offscreen platform.

#include "janela/DeclaracaoTeste.h"

#include "base/Ambiente.h"
#include "shell/ui/Principal.h"

#include "support/PastaTeste.h"

#include <gtest/gtest.h>

#include <memory>

class QWidget;

namespace tavro::teste {

class JanelaTeste : public ::testing::Test {
protected:
    void SetUp() override { cria(false); }
    void TearDown() override;

    // (Re)creates the window; `depuracao` as the DEBUG argument would set it.
    void cria(bool depuracao);
    // Shows the window and makes it the active one, so the focus moves as for a user.
    void mostra();
    // A municipality chosen and the tree built, as after a new declaration.
    void preenche();
    // Types into `campo` as a user would, after giving it the focus.
    static void digita(QWidget* campo, const QString& texto);
    // Lets queued work (the checks that run once the focus has moved) happen.
    static void processa();

    PastaTeste pasta;
    DeclaracaoTeste declaracao;
    Ambiente ambiente;
    std::unique_ptr<TfrmTavro> janela;
};

}  // namespace tavro::teste
