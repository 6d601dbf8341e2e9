/*
 * Decides when a notice is due and passes it to the user interaction, keeping the check box's
 * answer for the next call.
 */
#include "base/MensagemUsuario.h"

#include "base/Ambiente.h"
#include "base/InteracaoUsuario.h"

#include <QCoreApplication>

namespace tavro {

bool ModoDepuracaoDoProcesso() {
    // Without an application object there is no command line to read, so debug mode is off; the
    // program's own name is skipped.
    return QCoreApplication::instance() != nullptr &&
           ModoDepuracaoPedido(QCoreApplication::arguments().mid(1));
}

TMensagemUsuario::TMensagemUsuario() : depuracao_(ModoDepuracaoDoProcesso()) {}

TMensagemUsuario::TMensagemUsuario(bool depuracao) : depuracao_(depuracao) {}

void TMensagemUsuario::defineSempreExibir(bool sempre) {
    sempreExibir = sempre;
    if (!sempre) {
        exibida_ = true;
    }
}

void TMensagemUsuario::ExibeMensagem() {
    // Shown once unless sempreExibir is set; an empty text is never shown and is not marked as
    // shown.
    if (!sempreExibir && exibida_) {
        return;
    }
    if (texto.isEmpty()) {
        return;
    }
    exibida_ = true;
    if (depuracao_) {
        temporizado = false;
    }
    const bool escolha = Interacao().exibeAviso(texto, ofereceEscolha, temporizado, sempreExibir);
    if (ofereceEscolha) {
        sempreExibir = escolha;
    }
}

}  // namespace tavro
