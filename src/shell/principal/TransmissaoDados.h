#pragma once
// "Transmitir dados - TAVRO-Net": sending the open declaration to the service. One flow with
// two faces: the window, whose face is the transmission wizard, and tavro-cli transmitir, whose
// face makes the requests with the password and e-mail of its options.
//
//  1. Unsaved changes (or no file yet): the warning "Você precisa salvar ou cancelar as
//     alterações antes de transmitir os dados."; nothing else happens.
//  2. The pre-transmission verification runs, with the critiques inhibited for the municipality
//     as the declaration holds them (loaded when it was opened); when it does not let the
//     declaration go, the flow stops (a run with findings has shown them through the face).
//  3. The transmission file is built next to the declaration (a failure raises with the general
//     message; the face is never reached).
//  4. The face sends, given the parameters, which propose the receipt e-mail last used for the
//     municipality (the settings file of the environment, tavro.ini).
//  5. Once the face has returned: the declaration file gets its element "Email_Recibo" directly
//     under "Configuracao", empty (the address is never kept in the declaration), and the address
//     of a successful transmission is kept in tavro.ini for the next one.
// Failures of the verification run, of the file and of the face (a notice that cannot be
// prepared) reach the caller as exceptions; then step 5 does not happen.

#include "base/Ambiente.h"
#include "base/Servico.h"
#include "declaration/Declaracao.h"
#include "transmission/TavroNet.h"

#include <QString>

namespace tavro {

class Verificacao;

class FaceTransmissao {
public:
    virtual ~FaceTransmissao() = default;
    // Before the run; a test replaces rule groups here.
    virtual void preparaVerificacao(Verificacao& verificacao) { (void)verificacao; }
    // The findings of a run that stops the transmission.
    virtual void mostraCriticas(Verificacao& verificacao) = 0;
    // Sends the transmission file `arquivo`; returns the receipt e-mail of a successful
    // transmission, "" when none succeeded.
    virtual QString envia(const TTavroNetParams& parametros, const QString& arquivo) = 0;
};

enum class DesfechoTransmissao {
    NaoSalva,          // unsaved changes: warned
    Cancelada,         // the user stopped the verification
    Pendente,          // errors, or warnings not accepted: the findings were shown
    FalhaVerificacao,  // the verification result could not be written (an error box said so)
    NaoTransmitida,    // the face ran without a successful transmission
    Transmitida,
};

inline const QString AvisoAlteracoesNaoSalvas =
    QStringLiteral("Você precisa salvar ou cancelar as alterações antes de transmitir os dados.");

// The parameters of the declaration's transmission: year, period and its description, the
// municipality and its state, the previous year's receipt (fraction cut off, 0 when none or out
// of range), the program's version; not rectifying, with balance sheet, indicators 0.
TTavroNetParams ParametrosTransmissao(const Declaracao& declaracao, const QString& versaoPrograma);

DesfechoTransmissao ExecutaTransmissao(Declaracao& declaracao, const Ambiente& ambiente,
                                       const ConfiguracaoServico& servico, FaceTransmissao& face);

}  // namespace tavro
