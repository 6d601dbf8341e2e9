#pragma once
// The rules of the transmission wizard "TAVRO-Net - Transmissão de dados", kept out of the
// window so they can be tested as plain functions: which steps it walks, the texts of its header,
// when its buttons are usable, the countdown after a result, when it may close, how the
// indicators are shown, and where its notices come from.
//
// Steps form a line: [0 indices] → 1 notice → 2 e-mail → 3 password → 4 transmitting → 5 success
// or 6 error; 6 goes back to 3 to try again. The indices page is used from base year 2009 on,
// and never for a declaration without balance sheet.

#include "base/Servico.h"
#include "transmission/TavroNet.h"

#include <QString>

namespace tavro {

enum PassoTavroNet {
    PassoIndices = 0,
    PassoAviso = 1,
    PassoEmail = 2,
    PassoAutenticacao = 3,
    PassoTransmitindo = 4,
    PassoSucesso = 5,
    PassoErro = 6,
};

// Year 2009 or later and not without balance sheet.
bool UsaPaginaIndices(int ano, bool semBalanco);
int PassoInicial(int ano, bool semBalanco);

// "Passo N de T" of a step: with the indices page steps 0 to 3 read "Passo 1 de 4" to "Passo 4 de
// 4", otherwise steps 1 to 3 read "Passo 1 de 3" to "Passo 3 de 3"; the later steps show nothing.
QString TextoPassos(int passo, bool usaIndices);

// "TAVRO-Net - Ano base <year> <period description>".
QString TituloTavroNet(int ano, const QString& descricaoPeriodo);
// "Município: <name>-<UF abbreviation>", or "Estado: <UF name>" for a state's own declaration.
QString TextoEnte(const TTavroNetParams& parametros);
// The acknowledgement beside the check box of the notice page.
QString TextoDeclaracaoConhecimento(bool semBalanco);
// The note under the e-mail fields naming the service's sender address.
QString TextoAntiSpam(const QString& emailRemetente);

// Both fields hold the same address and it is not empty.
bool EmailsConferem(const QString& email, const QString& confirmacao);

// The three buttons whose state depends on what the user did: "&Próximo" (indices and e-mail
// pages), the notice page's "&Próximo" (which requires the acknowledgement) and "&Enviar".
struct BotoesTavroNet {
    bool proximo = false;
    bool concordo = false;
    bool enviar = false;
    bool operator==(const BotoesTavroNet&) const = default;
};
// The buttons after a change of step or of the acknowledgement, e-mail or password fields. What
// a step does not decide keeps its state in `atual`.
BotoesTavroNet AtualizaBotoes(BotoesTavroNet atual, int passo, bool ciente, const QString& email,
                              const QString& confirmacao, const QString& senha);

// The countdown shown for ten seconds after a result, one tick a second: while it runs the
// result page cannot be closed, and neither the proxy nor a new attempt can be started.
struct EstadoContagem {
    QString texto;             // "Aguarde N segundos"
    bool visivel = true;       // the countdown panel
    bool habilitados = false;  // "&Fechar", "Pro&xy" and "&Tentar novamente"
    bool terminou = false;     // the timer stops
};
inline constexpr int TiquesContagem = 10;
// When the result page appears, before the first tick.
EstadoContagem InicioContagem();
// Tick `tique` (1 to 10).
EstadoContagem TiqueContagem(int tique);

// Whether the window may close now. During the transmission never (the requests run while the
// window keeps serving events); on a result page only after the countdown ("&Fechar" enabled);
// on the others always.
bool PodeFechar(int passo, bool fecharHabilitado);

// An indicator as the indices page shows it: two decimals with the user's decimal separator,
// then " %".
QString TextoIndicador(double valor);
// Indicator 0 to 3 outside its legal limit (below 25, below 60, above 40, above 5): shown in red
// bold.
bool IndicadorForaDoLimite(int indicador, double valor);

// The notices, read from the metadata folder of the year ("Metadados_Mun_" + year, or
// "Metadados_Est_" + year for a state's own declaration) below the program folder.
inline const QString AvisoTransmissaoDados = QStringLiteral("AvisoTransmissaoDados.crtf");
inline const QString AvisoTransmissaoSemBalanco = QStringLiteral("AvisoTransmissaoSemBalanco.crtf");
inline const QString AvisoObtencaoNovaSenha = QStringLiteral("AvisoObtencaoNovaSenha.crtf");
QString PastaAvisos(const QString& pastaPrograma, int ano, bool estadual);
QString NomeAvisoTransmissao(bool semBalanco);

// Copies the notice `nome` of `pasta` into `temporaria`, unpacks it there and removes the
// encrypted copy; returns the notice's document. Raises Excecao "Não foi possível iniciar o
// sistema porque não foram encontrados ..." when the notice is missing, Excecao "Não foi possível
// copiar arquivo ..." when it cannot be copied, and the unpacking's failures as they come.
QString PreparaAviso(const QString& pasta, const QString& nome, const QString& temporaria);
// The notice's text, ready for the rich-text view: the service's site, support and sender
// addresses (tavro.ini) in place of "{sitio}", "{emailSuporte}" and "{emailRemetente}".
QString TextoAviso(const QString& documento, const ConfiguracaoServico& servico);

}  // namespace tavro
