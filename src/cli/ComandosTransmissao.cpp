#include "cli/ComandosTransmissao.h"

#include "base/Arquivos.h"
#include "base/InteracaoUsuario.h"
#include "base/Plataforma.h"
#include "base/Servico.h"
#include "cli/SessaoCli.h"
#include "declaration/Declaracao.h"
#include "transmission/ArquivoTransmissao.h"
#include "transmission/Checksum.h"
#include "transmission/ConfiguracaoProxy.h"
#include "transmission/TavroNet.h"

#include <QFile>
#include <QFileInfo>

#include <cmath>
#include <limits>

namespace tavro::cli {

namespace {

struct OpcoesTransmitir {
    QString arquivo;
    QString senha;
    QString email;
    QString servidor;
    bool aceitaAvisos = false;
};

// False (after saying why) when the arguments do not make a transmission.
bool LeOpcoes(const QStringList& args, OpcoesTransmitir& o, Contexto& ctx) {
    bool temSenha = false;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args.at(i);
        const bool temValor = i + 1 < args.size();
        if (a == QLatin1String("--senha") && temValor) {
            o.senha = args.at(++i);
            temSenha = true;
        } else if (a == QLatin1String("--email") && temValor) {
            o.email = args.at(++i);
        } else if (a == QLatin1String("--servidor") && temValor) {
            o.servidor = args.at(++i);
        } else if (a == QLatin1String("--aceitar-avisos")) {
            o.aceitaAvisos = true;
        } else if (!a.startsWith(QLatin1String("--")) && o.arquivo.isEmpty()) {
            o.arquivo = a;
        } else {
            ctx.erros << "Argumento inválido: " << a << '\n';
            return false;
        }
    }
    if (o.arquivo.isEmpty() || !temSenha || o.senha.isEmpty() || o.email.isEmpty()) {
        ctx.erros << "Uso: tavro-cli transmitir ARQUIVO --senha SENHA --email EMAIL "
                     "[--servidor URL] [--aceitar-avisos]\n";
        return false;
    }
    return true;
}

int ReciboAnterior(double numero) {
    const double inteiro = std::trunc(numero);
    if (!(inteiro >= 0) || inteiro > std::numeric_limits<int>::max()) {
        return 0;
    }
    return static_cast<int>(inteiro);
}

TTavroNetParams ParametrosDe(const Declaracao& declaracao) {
    const DadosGerais& g = declaracao.gerais();
    TTavroNetParams p;
    p.ano = declaracao.ano();
    p.periodo = declaracao.periodo();
    p.codigoMunicipio = g.codigoMunicipio;
    p.codigoUF = g.codigoUF;
    p.nomeMunicipio = g.nomeMunicipio;
    p.nomeUF = g.nomeUF;
    p.siglaUF = g.siglaUF;
    p.reciboAnterior = ReciboAnterior(g.numeroReciboAnoAnterior);
    p.versao = VersaoPrograma(false);
    return p;
}

// Everything after the pre-transmission verification has let the declaration go: the
// transmission file, the proxy of Proxy.ini, the two requests.
int Transmite(const Declaracao& declaracao, const OpcoesTransmitir& o, Contexto& ctx) {
    const TTavroNetParams p = ParametrosDe(declaracao);
    try {
        const QString arquivo = PreparaArquivoTransmissao(declaracao.arquivoAtual(),
                                                          p.codigoMunicipio, p.ano, p.periodo);
        TavroNet tavroNet(QUrl(o.servidor.isEmpty() ? Servico().endereco : o.servidor));
        ConfiguracaoProxy configuracao;
        ParametrosProxy proxy;
        configuracao.CarregaProxy(proxy);
        tavroNet.cliente().defineProxy(proxy);
        const std::int32_t protocolo = tavroNet.SolicitaProtocolo(p, o.senha);
        // The e-mail field of the window lower-cases what is typed.
        tavroNet.EnviaArquivo(p, o.senha, o.email.toLower(), protocolo, arquivo);
        ctx.saida << "Protocolo: " << protocolo << '\n';
        return SaidaSucesso;
    } catch (const std::exception& e) {
        ctx.erros << QuebrasDeLinha(MensagemFalhaTransmissao(e)) << '\n';
        return SaidaFalha;
    }
}

}  // namespace

int ExecutaChecksum(const QStringList& args, Contexto& ctx) {
    const QString& arquivo = args.at(0);
    VerificaArquivoLegivel(arquivo);
    // The checksums of a file that cannot be read are 1 and 1, which says nothing to a script.
    if (!QFile(arquivo).open(QIODevice::ReadOnly)) {
        ctx.erros << "Não foi possível ler o arquivo \"" << arquivo << "\".\n";
        return SaidaFalha;
    }
    const Checksum c = CalculaChecksum(arquivo);
    ctx.saida << TextoChecksum(c.x) << ' ' << TextoChecksum(c.y) << '\n';
    return SaidaSucesso;
}

int ExecutaTransmitir(const QStringList& args, Contexto& ctx) {
    OpcoesTransmitir o;
    if (!LeOpcoes(args, o, ctx)) {
        return SaidaUsoIncorreto;
    }
    SessaoCli sessao;
    const std::unique_ptr<Declaracao> declaracao =
        sessao.abreDeclaracao(QFileInfo(o.arquivo).absoluteFilePath());
    if (!declaracao) {
        return SaidaFalha;
    }
    return Transmite(*declaracao, o, ctx);
}

}  // namespace tavro::cli
