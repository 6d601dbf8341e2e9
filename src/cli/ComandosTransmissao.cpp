/*
 * Runs the transmitir and checksum subcommands. transmitir reads OpcoesTransmitir, opens the
 * declaration with its inhibited critiques and calls TransmiteDeclaracao. That function installs
 * InteracaoTransmitir through InteracaoInstalada for its whole duration and hands a FaceCli to
 * ExecutaTransmissao. FaceCli runs the optional verification hook, prints findings as verificar
 * does, and sends through TavroNet with the proxy of Proxy.ini. The resulting DesfechoTransmissao
 * becomes the exit code.
 */
#include "cli/ComandosTransmissao.h"

#include "base/Arquivos.h"
#include "base/InteracaoUsuario.h"
#include "cli/ComandosVerificacao.h"
#include "cli/SessaoCli.h"
#include "shell/principal/TransmissaoDados.h"
#include "transmission/Checksum.h"
#include "transmission/ConfiguracaoProxy.h"
#include "transmission/TavroNet.h"
#include "verification/CriticasInibidas.h"
#include "verification/VerificacaoTransmissao.h"

#include <QFile>
#include <QFileInfo>

namespace tavro::cli {

namespace {

// False (after saying why) when the arguments do not make a transmission.
bool LeOpcoes(const QStringList& args, OpcoesTransmitir& o, Contexto& ctx) {
    bool temSenha = false;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args.at(i);
        const bool temValor = i + 1 < args.size();
        // A repeated option overwrites the earlier value; the file, in contrast, is taken once,
        // and a second bare argument is refused.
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
    // The file, a non-empty password and an e-mail are required; "--senha ''" sets temSenha but
    // still gets the usage message.
    if (o.arquivo.isEmpty() || !temSenha || o.senha.isEmpty() || o.email.isEmpty()) {
        ctx.erros << "Uso: tavro-cli transmitir ARQUIVO --senha SENHA --email EMAIL "
                     "[--servidor URL] [--aceitar-avisos]\n";
        return false;
    }
    return true;
}

// Installs an interaction for the lifetime of the object; the one in use before comes back after,
// however the scope is left.
class InteracaoInstalada {
public:
    // The interaction in use is captured before it is replaced. It must outlive this object,
    // because the destructor reinstalls it, also when an exception leaves the scope.
    explicit InteracaoInstalada(InteracaoUsuario& interacao) : anterior_(Interacao()) {
        DefineInteracao(&interacao);
    }
    ~InteracaoInstalada() { DefineInteracao(&anterior_); }
    // Copying is deleted so the previous interaction is reinstalled exactly once.
    InteracaoInstalada(const InteracaoInstalada&) = delete;
    InteracaoInstalada& operator=(const InteracaoInstalada&) = delete;

private:
    InteracaoUsuario& anterior_;
};

// Yes to every question (the totals confirmation), except to the warnings question without
// --aceitar-avisos; questions and messages go to standard error.
class InteracaoTransmitir : public InteracaoConsole {
public:
    explicit InteracaoTransmitir(bool aceitaAvisos)
        : InteracaoConsole(Politica::SempreSim), aceitaAvisos_(aceitaAvisos) {}

    Resposta pergunta(const QString& texto, Botoes botoes, Icone icone, Resposta padrao) override {
        // The policy is set again on every question so a refusal does not stick. Without
        // --aceitar-avisos the warnings question gets SempreNao and any other question SempreSim;
        // with it, every question gets SempreSim.
        const bool recusa = texto == PerguntaAvisosTransmissao && !aceitaAvisos_;
        definePolitica(recusa ? Politica::SempreNao : Politica::SempreSim);
        return InteracaoConsole::pergunta(texto, botoes, icone, padrao);
    }

private:
    bool aceitaAvisos_;
};

// The command line's face of the transmission: the findings printed as verificar prints them,
// the two requests made with the options' password and e-mail through the proxy of Proxy.ini.
class FaceCli : public FaceTransmissao {
public:
    FaceCli(const OpcoesTransmitir& opcoes, const Ambiente& ambiente,
            const ConfiguracaoServico& servico, Contexto& ctx,
            std::function<void(Verificacao&)> preparaVerificacao)
        : opcoes_(opcoes),
          ambiente_(ambiente),
          servico_(servico),
          ctx_(ctx),
          preparaVerificacao_(std::move(preparaVerificacao)) {}

    // Without a hook the verification is left as ExecutaTransmissao prepared it.
    void preparaVerificacao(Verificacao& v) override {
        if (preparaVerificacao_) {
            preparaVerificacao_(v);
        }
    }
    void mostraCriticas(Verificacao& v) override { ImprimeVerificacao(v, ctx_.saida); }
    QString envia(const TTavroNetParams& parametros, const QString& arquivo) override {
        // The e-mail field of the window lower-cases what is typed.
        const QString email = opcoes_.email.toLower();
        try {
            // --servidor, when given, overrides the endpoint of the configured service.
            TavroNet tavroNet(
                QUrl(opcoes_.servidor.isEmpty() ? servico_.endereco : opcoes_.servidor));
            ConfiguracaoProxy configuracao(ambiente_.pastaPrograma + QStringLiteral("Proxy.ini"));
            ParametrosProxy proxy;
            configuracao.CarregaProxy(proxy);
            tavroNet.cliente().defineProxy(proxy);
            // The protocol number returned by the service is printed on standard output.
            const std::int32_t protocolo =
                tavroNet.Transmite(parametros, opcoes_.senha, email, arquivo);
            ctx_.saida << "Protocolo: " << protocolo << '\n';
            // The lower-cased e-mail is returned on success, and an empty string on failure.
            return email;
        } catch (const std::exception& e) {
            // Only std::exception is caught here, and its message goes to standard error through
            // MensagemFalhaTransmissao; other exception types propagate.
            ctx_.erros << QuebrasDeLinha(MensagemFalhaTransmissao(e)) << '\n';
            return QString();
        }
    }

private:
    // Every member except the hook is held by reference, so a FaceCli must not outlive the objects
    // passed to it; in TransmiteDeclaracao they all outlive the face.
    const OpcoesTransmitir& opcoes_;
    const Ambiente& ambiente_;
    const ConfiguracaoServico& servico_;
    Contexto& ctx_;
    std::function<void(Verificacao&)> preparaVerificacao_;
};

}  // namespace

int TransmiteDeclaracao(Declaracao& declaracao, const Ambiente& ambiente,
                        const ConfiguracaoServico& servico, const OpcoesTransmitir& opcoes,
                        Contexto& ctx,
                        const std::function<void(Verificacao&)>& preparaVerificacao) {
    // interacao is declared before instalada so it is destroyed after it: the previous interaction
    // is reinstalled before the console one goes away.
    InteracaoTransmitir interacao(opcoes.aceitaAvisos);
    const InteracaoInstalada instalada(interacao);
    FaceCli face(opcoes, ambiente, servico, ctx, preparaVerificacao);
    const DesfechoTransmissao desfecho = ExecutaTransmissao(declaracao, ambiente, servico, face);
    // Flushes the printed findings and protocol before any message written to standard error
    // below.
    ctx.saida.flush();
    switch (desfecho) {
        case DesfechoTransmissao::Transmitida:
            return SaidaSucesso;
        // Pendente, when the verification stops the transmission, gives exit code 3.
        case DesfechoTransmissao::Pendente:
            return SaidaPendencias;
        case DesfechoTransmissao::NaoSalva:
            ctx.erros << "Converta o arquivo para esta versão (tavro-cli converter) antes de "
                         "transmiti-lo.\n";
            return SaidaFalha;
        // These outcomes reach the final SaidaFalha.
        case DesfechoTransmissao::Cancelada:
        case DesfechoTransmissao::FalhaVerificacao:
        case DesfechoTransmissao::NaoTransmitida:
            break;
    }
    return SaidaFalha;
}

int ExecutaChecksum(const QStringList& args, Contexto& ctx) {
    const QString& arquivo = args.at(0);
    VerificaArquivoLegivel(arquivo);
    // The checksums of a file that cannot be read are 1 and 1, which says nothing to a script.
    if (!QFile(arquivo).open(QIODevice::ReadOnly)) {
        ctx.erros << "Não foi possível ler o arquivo \"" << arquivo << "\".\n";
        return SaidaFalha;
    }
    const Checksum c = CalculaChecksum(arquivo);
    // Both checksums are printed on one line, separated by a space.
    ctx.saida << TextoChecksum(c.x) << ' ' << TextoChecksum(c.y) << '\n';
    return SaidaSucesso;
}

// A usage error returns before any session is created; the path is made absolute before opening.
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
    // The inhibited critiques are loaded before the transmission so that its verification sees
    // them.
    CarregaCriticasInibidas(*declaracao, sessao.ambiente);
    return TransmiteDeclaracao(*declaracao, sessao.ambiente, Servico(), o, ctx);
}

}  // namespace tavro::cli
