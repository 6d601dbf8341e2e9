/*
 * Runs the transmission of a saved declaration. It refuses unsaved data, runs the pre-transmission
 * verification through the face, then builds the file and the parameters and lets the face send
 * it. Afterwards it records the receipt e-mail and blanks it in the declaration file. Each
 * stopping point maps to one DesfechoTransmissao, and exceptions from the verification, the file
 * or the face propagate past the e-mail steps.
 */
#include "shell/principal/TransmissaoDados.h"

#include "base/InteracaoUsuario.h"
#include "transmission/ArquivoTransmissao.h"
#include "transmission/EmailRecibo.h"
#include "verification/Verificacao.h"
#include "verification/VerificacaoTransmissao.h"

#include <cmath>
#include <limits>

namespace tavro {

namespace {

// Converts the stored previous receipt number to an int by cutting off the fraction: 123.9 gives
// 123. Negative values, NaN (which fails the >= test) and values above the int range all give 0.
int ReciboAnterior(double numero) {
    const double inteiro = std::trunc(numero);
    if (!(inteiro >= 0) || inteiro > std::numeric_limits<int>::max()) {
        return 0;
    }
    return static_cast<int>(inteiro);
}

}  // namespace

TTavroNetParams ParametrosTransmissao(const Declaracao& declaracao, const QString& versaoPrograma) {
    const DadosGerais& g = declaracao.gerais();
    TTavroNetParams p;
    p.ano = declaracao.ano();
    p.periodo = declaracao.periodo();
    p.descricaoPeriodo = declaracao.metadados().descricaoPeriodo;
    p.codigoMunicipio = g.codigoMunicipio;
    p.codigoUF = g.codigoUF;
    p.nomeMunicipio = g.nomeMunicipio;
    p.nomeUF = g.nomeUF;
    p.siglaUF = g.siglaUF;
    p.reciboAnterior = ReciboAnterior(g.numeroReciboAnoAnterior);
    p.versao = versaoPrograma;
    return p;
}

DesfechoTransmissao ExecutaTransmissao(Declaracao& declaracao, const Ambiente& ambiente,
                                       const ConfiguracaoServico& servico, FaceTransmissao& face) {
    // A declaration with no file name is refused the same way as one with unsaved changes, since
    // the transmission file is prepared from arquivoAtual.
    if (declaracao.dadosAlterados() || declaracao.arquivoAtual().isEmpty()) {
        Interacao().aviso(AvisoAlteracoesNaoSalvas);
        return DesfechoTransmissao::NaoSalva;
    }

    Verificacao verificacao(declaracao, servico);
    face.preparaVerificacao(verificacao);
    bool mostrou = false;
    // The callback runs only when findings are shown. mostrou then separates a stop with findings
    // on screen (Pendente) from one where none were shown (FalhaVerificacao).
    const bool segue = VerificaParaTransmissao(verificacao, [&](Verificacao& v) {
        mostrou = true;
        face.mostraCriticas(v);
    });
    if (!segue) {
        if (verificacao.cancelado()) {
            return DesfechoTransmissao::Cancelada;
        }
        return mostrou ? DesfechoTransmissao::Pendente : DesfechoTransmissao::FalhaVerificacao;
    }

    const DadosGerais& g = declaracao.gerais();
    const QString arquivo = PreparaArquivoTransmissao(declaracao.arquivoAtual(), g.codigoMunicipio,
                                                      declaracao.ano(), declaracao.periodo());
    TTavroNetParams parametros = ParametrosTransmissao(declaracao, ambiente.versaoPrograma);
    const QString& ini = ambiente.arquivoIni;
    parametros.emailRecibo = EmailReciboGuardado(ini, g.codigoMunicipio);

    const QString transmitido = face.envia(parametros, arquivo);

    // Only a successful transmission updates the address remembered for this municipality.
    if (!transmitido.isEmpty()) {
        GuardaEmailRecibo(ini, g.codigoMunicipio, transmitido);
    }
    // The e-mail in the declaration file is blanked whether or not the transmission succeeded; a
    // failure here is shown to the user and does not change the returned outcome.
    try {
        GravaEmailReciboArquivo(declaracao.arquivoAtual(), QString());
    } catch (const Excecao& e) {
        Interacao().erro(e.mensagem());
    }
    return transmitido.isEmpty() ? DesfechoTransmissao::NaoTransmitida
                                 : DesfechoTransmissao::Transmitida;
}

}  // namespace tavro
