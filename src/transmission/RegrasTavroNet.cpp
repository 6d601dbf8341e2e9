/*
 * Stateless rules of the transmission wizard, which the window calls with the current step and
 * field values. The notice path runs from PastaAvisos and NomeAvisoTransmissao, which locate the
 * file, to PreparaAviso, which unpacks it into a temporary folder, and then to TextoAviso, which
 * reads the result and fills in the service's addresses. Only the last two touch the file system.
 */
#include "transmission/RegrasTavroNet.h"

#include "base/Arquivos.h"
#include "base/ConvencoesLocais.h"
#include "base/Excecao.h"
#include "transmission/ExtracaoArquivo.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>

namespace tavro {

namespace {

constexpr int PrimeiroAnoIndices = 2009;

}  // namespace

bool UsaPaginaIndices(int ano, bool semBalanco) {
    return ano >= PrimeiroAnoIndices && !semBalanco;
}

int PassoInicial(int ano, bool semBalanco) {
    // Without the indices page, the wizard starts on the notice page.
    return UsaPaginaIndices(ano, semBalanco) ? PassoIndices : PassoAviso;
}

QString TextoPassos(int passo, bool usaIndices) {
    // With the indices page, steps are shifted by one: step 0 reads "Passo 1 de 4" and step 4
    // gives 5 > 4, which is empty. Without it, step 0 gives 0 < 1, which is empty, and step 3
    // reads "Passo 3 de 3".
    const int numero = usaIndices ? passo + 1 : passo;
    const int total = usaIndices ? 4 : 3;
    if (numero > total || numero < 1) {
        return QString();
    }
    return QStringLiteral("Passo %1 de %2").arg(numero).arg(total);
}

QString TituloTavroNet(int ano, const QString& descricaoPeriodo) {
    return QStringLiteral("TAVRO-Net - Ano base %1 %2").arg(ano).arg(descricaoPeriodo);
}

QString TextoEnte(const TTavroNetParams& p) {
    // A municipality code of -1 marks a state's own declaration.
    if (p.codigoMunicipio == -1) {
        return QStringLiteral("Estado: %1").arg(p.nomeUF);
    }
    return QStringLiteral("Município: %1-%2").arg(p.nomeMunicipio, p.siglaUF);
}

QString TextoDeclaracaoConhecimento(bool semBalanco) {
    if (semBalanco) {
        return QStringLiteral("Declaro que tomei conhecimento do aviso acima.");
    }
    return QStringLiteral(
        "Declaro que tomei conhecimento do aviso acima e dos índices constitucionais e legais "
        "calculados pelo TAVRO.");
}

QString TextoAntiSpam(const QString& emailRemetente) {
    // The doubled space is the service's own text.
    return QStringLiteral(
               "Caso seu serviço de emails possua um sistema anti-spam, será  necessário o "
               "desbloqueio e a autorização de recebimentos de e-mails de ") +
           emailRemetente + QStringLiteral(" antes de realizar a transmissão do TAVRO.");
}

bool EmailsConferem(const QString& email, const QString& confirmacao) {
    // Two empty fields never match.
    return !email.isEmpty() && email == confirmacao;
}

BotoesTavroNet AtualizaBotoes(BotoesTavroNet b, int passo, bool ciente, const QString& email,
                              const QString& confirmacao, const QString& senha) {
    switch (passo) {
        case PassoIndices:
            // On the indices page, Próximo is always usable; the other two buttons keep their
            // state from `atual`.
            b.proximo = true;
            break;
        case PassoAviso:
            b.concordo = ciente;
            break;
        case PassoEmail:
            // On the e-mail page, Próximo and Enviar follow the same check.
            b.proximo = EmailsConferem(email, confirmacao);
            b.enviar = b.proximo;
            break;
        case PassoAutenticacao:
            b.enviar = !senha.isEmpty();
            break;
        default:
            // Transmission, result and unknown steps reset all three buttons to disabled.
            b = BotoesTavroNet();
            break;
    }
    return b;
}

EstadoContagem InicioContagem() {
    // Before the first tick, the panel shows ten seconds, stays visible, and the buttons stay
    // disabled.
    return {QStringLiteral("Aguarde %1 segundos").arg(TiquesContagem), true, false, false};
}

EstadoContagem TiqueContagem(int tique) {
    EstadoContagem e;
    // Tick 3 shows "Aguarde 7 segundos". Tick 10 shows 0, ends the countdown, hides the panel and
    // enables the buttons. Any tick past 10 does the same.
    e.texto = QStringLiteral("Aguarde %1 segundos").arg(TiquesContagem - tique);
    e.terminou = tique >= TiquesContagem;
    e.visivel = !e.terminou;
    e.habilitados = e.terminou;
    return e;
}

bool PodeFechar(int passo, bool fecharHabilitado) {
    switch (passo) {
        case PassoTransmitindo:
            return false;
        case PassoSucesso:
        case PassoErro:
            return fecharHabilitado;
        default:
            return true;
    }
}

QString TextoIndicador(double valor) {
    QString texto = QString::number(valor, 'f', 2);
    // QString::number always writes '.', so it is swapped for the user's separator: 12.5 becomes
    // "12.50" and then "12,50 %" with a comma.
    texto.replace(QLatin1Char('.'), Convencoes().separadorDecimal);
    return texto + QStringLiteral(" %");
}

bool IndicadorForaDoLimite(int indicador, double valor) {
    switch (indicador) {
        // Indicators 0 and 1 are minimums and 2 and 3 are maximums; a value exactly at the limit,
        // such as 25 for indicator 0, is within it.
        case 0:
            return valor < 25;
        case 1:
            return valor < 60;
        case 2:
            return valor > 40;
        case 3:
            return valor > 5;
        // Any other index is never flagged.
        default:
            return false;
    }
}

QString PastaAvisos(const QString& pastaPrograma, int ano, bool estadual) {
    // Nothing is inserted before the folder name, so `pastaPrograma` must end with a separator.
    // For example, "<programa>/", 2015 and false give "<programa>/Metadados_Mun_2015/".
    return pastaPrograma +
           (estadual ? QStringLiteral("Metadados_Est_") : QStringLiteral("Metadados_Mun_")) +
           QString::number(ano) + QLatin1Char('/');
}

QString NomeAvisoTransmissao(bool semBalanco) {
    return semBalanco ? AvisoTransmissaoSemBalanco : AvisoTransmissaoDados;
}

QString PreparaAviso(const QString& pasta, const QString& nome, const QString& temporaria) {
    const QString origem = pasta + nome;
    // A folder with the notice's name also counts as missing.
    if (!QFileInfo(origem).isFile()) {
        throw Excecao(QStringLiteral(
            "Não foi possível iniciar o sistema porque não foram encontrados um ou mais arquivos "
            "essenciais para o seu funcionamento. Experimente reinstalar o sistema para corrigir "
            "este problema."));
    }
    const QString copia = temporaria + nome;
    // errno is cleared so the code in the message comes from this copy.
    errno = 0;
    if (!CopiaArquivo(origem, copia, false)) {
        throw Excecao(QStringLiteral("Não foi possível copiar arquivo %1 para %2. Por favor, "
                                     "informe esse erro à equipe de suporte do TAVRO. Código do "
                                     "erro retornado pelo sistema operacional: %3")
                          .arg(origem, temporaria)
                          .arg(CodigoErroCopia(origem, errno)));
    }
    QString documento;
    try {
        // The unpacked document is written beside the copy, so it ends up in `temporaria` too.
        documento = ExtraiPacoteCriptografado(copia);
    } catch (...) {
        // The encrypted copy is removed on any failure as well, and the exception is rethrown
        // unchanged.
        QFile::remove(copia);
        throw;
    }
    QFile::remove(copia);
    return documento;
}

QString TextoAviso(const QString& documento, const ConfiguracaoServico& servico) {
    QFile f(documento);
    if (!f.open(QIODevice::ReadOnly)) {
        throw Excecao(QStringLiteral("Não foi possível abrir o arquivo \"%1\".").arg(documento));
    }
    // The notice file is read as UTF-8.
    QString texto = QString::fromUtf8(f.readAll());
    texto.replace(QLatin1String("{sitio}"), servico.sitio);
    texto.replace(QLatin1String("{emailSuporte}"), servico.emailSuporte);
    texto.replace(QLatin1String("{emailRemetente}"), servico.emailRemetente);
    return texto;
}

}  // namespace tavro
