/*
 * Writes the event log. The path is fixed on first use or set by tests, and each message becomes
 * one dated line that is appended by opening and closing the file. A write failure is shown to the
 * user rather than raised. ResizeFile trims a log to its last kilobytes by copying the tail into a
 * file that replaces it.
 */
#include "base/Log.h"

#include "base/ConvencoesLocais.h"
#include "base/Excecao.h"
#include "base/InteracaoUsuario.h"
#include "base/Plataforma.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace tavro {

namespace {

// Empty until InicializaLog or DefineArquivoLog sets it; ArquivoLog takes emptiness to mean that
// it was never initialized.
QString& CaminhoLog() {
    static QString caminho;
    return caminho;
}

QString CaminhoPadrao() {
    return PastaPrograma() + QStringLiteral("log/") + NomeBaseExecutavel() +
           QStringLiteral("_log.csv");
}

// Zero-padded to two digits: 7 becomes "07".
QString DoisDigitos(int n) {
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

}  // namespace

QString ArquivoLog() {
    if (CaminhoLog().isEmpty()) {
        InicializaLog();
    }
    return CaminhoLog();
}

void InicializaLog() {
    CaminhoLog() = CaminhoPadrao();
    // The folder is made only here, so a path given through DefineArquivoLog must already have its
    // folder.
    QDir().mkpath(QFileInfo(CaminhoLog()).absolutePath());
}

void DefineArquivoLog(const QString& caminho) {
    CaminhoLog() = caminho;
}

QString LinhaLog(const QString& mensagem) {
    const ConvencoesLocais& c = Convencoes();
    const QDateTime agora = QDateTime::currentDateTime();
    const QDate d = agora.date();
    const QTime t = agora.time();
    QString texto = mensagem;
    // Only CR LF pairs become spaces; a lone CR or LF stays in the line.
    texto.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    return DoisDigitos(d.day()) + c.separadorData + DoisDigitos(d.month()) + c.separadorData +
           QStringLiteral("%1").arg(d.year(), 4, 10, QLatin1Char('0')) + QLatin1Char(';') +
           DoisDigitos(t.hour()) + c.separadorHora + DoisDigitos(t.minute()) + c.separadorHora +
           DoisDigitos(t.second()) + QLatin1Char(';') + NomeExecutavel() + QLatin1Char(' ') +
           VersaoArquivo(CaminhoExecutavel(), true) + QLatin1Char(';') + texto;
}

void GravaLogArquivo(const QString& mensagem, const QString& arquivo) {
    const QString linha = LinhaLog(mensagem);
    QFile f(arquivo);
    QString falha;
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append)) {
        falha = f.errorString();
    } else {
        // Characters outside Latin-1 cannot be kept; Qt writes them as '?'.
        const QByteArray bytes = linha.toLatin1() + "\r\n";
        if (f.write(bytes) != bytes.size() || !f.flush()) {
            falha = f.errorString();
        }
        f.close();
    }
    if (!falha.isEmpty()) {
        // The unwritten line goes into the box so that it is not lost; lone CRs separate the parts
        // and are shown as line breaks.
        Interacao().erro(
            QStringLiteral(
                "Não foi possível registrar log de erro. Por favor anote a mensagem abaixo e "
                "a informe ao suporte.") +
            QLatin1Char('\r') + falha + QLatin1Char('\r') + QLatin1Char('(') + linha +
            QLatin1Char(')'));
    }
}

void GravaLog(const QString& mensagem) {
    GravaLogArquivo(mensagem, ArquivoLog());
}

void GravaLogExcecao(const QString& prefixo, const std::exception& excecao) {
    QString texto = MensagemDe(excecao);
    texto.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    if (prefixo.isEmpty()) {
        GravaLog(texto);
    } else {
        GravaLog(prefixo + QStringLiteral(" Foi retornada a seguinte mensagem: ") + texto);
    }
}

bool ResizeFile(const QString& arquivo, int kilobytes) {
    static const QString aviso = QStringLiteral(
        "Não foi possível registrar o erro a seguir. Por favor copie esta mensagem e envie para o "
        "suporte:");
    // A missing log has nothing to trim and counts as success.
    if (!QFileInfo::exists(arquivo)) {
        return true;
    }
    QFile origem(arquivo);
    if (!origem.open(QIODevice::ReadOnly)) {
        Interacao().erro(
            aviso + QLatin1Char('\r') +
            QStringLiteral("Erro na função ResizeFile - Falha ao abrir o arquivo \"%1\"")
                .arg(arquivo) +
            QLatin1Char('\r') + origem.errorString());
        return false;
    }
    // Example: 100 KB keeps 102400 bytes, so a 150000-byte log is read from position 47600.
    const qint64 limite = static_cast<qint64>(kilobytes) * 1024;
    const qint64 tamanho = origem.size();
    // Files of that size or smaller are left untouched.
    if (limite >= tamanho) {
        return true;
    }
    // The tail goes to a new file that replaces the log in one rename, so a failure at any
    // point leaves the old log whole.
    QSaveFile destino(arquivo);
    QString falha;
    if (!origem.seek(tamanho - limite)) {
        falha = origem.errorString();
    } else if (!destino.open(QIODevice::WriteOnly)) {
        falha = destino.errorString();
    } else {
        char bloco[1024];
        qint64 lidos = 0;
        while ((lidos = origem.read(bloco, sizeof bloco)) > 0) {
            if (destino.write(bloco, lidos) != lidos) {
                falha = destino.errorString();
                break;
            }
        }
        // A negative read is a read error, as distinct from the end of the file, which returns
        // zero.
        if (falha.isEmpty() && lidos < 0) {
            falha = origem.errorString();
        }
        // Closed before commit replaces the file at the same path.
        origem.close();
        if (falha.isEmpty() && !destino.commit()) {
            falha = destino.errorString();
        }
    }
    if (!falha.isEmpty()) {
        // Drops the partial copy; the original log stays as it was.
        destino.cancelWriting();
        Interacao().erro(aviso + QLatin1Char('\r') + QStringLiteral("Erro na função ResizeFile") +
                         QLatin1Char('\r') + falha);
        return false;
    }
    return true;
}

}  // namespace tavro
