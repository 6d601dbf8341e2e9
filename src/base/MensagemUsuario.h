#pragma once
// A notice the user must read for a few seconds before closing it (filling hints, advisories).
// The owner keeps the object for as long as the notice may be shown again: once the user clears
// "Sempre exibir este aviso", the same object does not show it any more; a new object does.
// In debug mode the notice opens without its countdown.

#include <QString>

namespace tavro {

class TMensagemUsuario {
public:
    // `depuracao`: the command line holds DEBUG; by default read from the running process.
    TMensagemUsuario();
    explicit TMensagemUsuario(bool depuracao);

    QString texto;
    bool sempreExibir = true;
    bool ofereceEscolha = true;
    bool temporizado = true;

    bool exibida() const { return exibida_; }
    // The menu's switch of the filling hints. Switching a notice off also counts it as shown, so
    // a hint switched off before it ever appeared stays silent too.
    void defineSempreExibir(bool sempre);
    bool depuracao() const { return depuracao_; }

    // Shows the notice through the user interaction, when due.
    void ExibeMensagem();

private:
    bool exibida_ = false;
    bool depuracao_ = false;
};

// The command line of the running process holds DEBUG (any letter case).
bool ModoDepuracaoDoProcesso();

}  // namespace tavro
