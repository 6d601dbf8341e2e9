/*
 * Keeps crash-recovery copies of the open declaration and offers them at startup.
 * GravadorRecuperacao writes the current declaration to "M<code>-recuperacao.xml" when grava runs
 * (on a timer when one is set), while there are unsaved changes, with one background write at a
 * time. It removes the copy when the declaration is saved or switched and when the writer is
 * destroyed. OfereceRecuperacao opens at most one newer copy the user accepts and renames every
 * other copy aside with its timestamp, so it is not offered again.
 */
#include "declaration/Recuperacao.h"

#include "base/Excecao.h"
#include "base/InteracaoUsuario.h"
#include "base/Log.h"
#include "base/NomesArquivos.h"
#include "declaration/ArquivoDeclaracao.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

#include <chrono>

namespace tavro {

namespace {

const QString SufixoRecuperacao = QStringLiteral("-recuperacao.xml");

// Runs on the background thread: touches nothing but its own bytes and path.
bool EscreveCopia(const QString& caminho, const QByteArray& documento) {
    QSaveFile f(caminho);
    // QSaveFile replaces the target only on commit, so an interrupted write leaves the previous
    // copy whole; a short write returns false.
    return f.open(QIODevice::WriteOnly) && f.write(documento) == documento.size() && f.commit();
}

}  // namespace

QString CaminhoRecuperacao(const QString& pastaArquivos, int codigoMunicipio) {
    // pastaArquivos must end with a separator, since it is joined by plain concatenation.
    return pastaArquivos + QStringLiteral("M%1").arg(codigoMunicipio) + SufixoRecuperacao;
}

QString PerguntaRecuperacao(const QString& municipio, const QDateTime& data) {
    return QStringLiteral(
               "Foi encontrada uma cópia de recuperação de %1 de %2, mais recente que "
               "o arquivo salvo. Deseja recuperá-la?")
        .arg(municipio, data.toString(QStringLiteral("dd/MM/yyyy HH:mm")));
}

std::vector<CopiaRecuperacao> ProcuraCopiasRecuperacao(const QString& pastaArquivos) {
    std::vector<CopiaRecuperacao> copias;
    const QDir dir(pastaArquivos);
    // The wildcard admits any name with the suffix. The expression keeps only "M" followed by
    // exactly six digits, and that capture is the municipality code.
    static const QRegularExpression nomeCopia(QStringLiteral("^M(\\d{6})-recuperacao\\.xml$"),
                                              QRegularExpression::CaseInsensitiveOption);
    for (const QString& nome :
         dir.entryList({QStringLiteral("M*") + SufixoRecuperacao}, QDir::Files, QDir::Name)) {
        const QRegularExpressionMatch m = nomeCopia.match(nome);
        if (!m.hasMatch()) {
            continue;
        }
        CopiaRecuperacao c;
        c.caminho = dir.filePath(nome);
        c.codigoMunicipio = m.captured(1).toInt();
        try {
            c.municipio = LeConfiguracaoArquivo(c.caminho).nomeMunicipio;
        } catch (const Excecao&) {
            continue;  // a copy cut short by the crash itself: nothing to offer
        }
        c.data = QFileInfo(c.caminho).lastModified();
        const QFileInfo salvo(dir.filePath(NomeArquivoDeclaracao(c.codigoMunicipio)));
        // Newer means there is no saved declaration, or the saved file was modified strictly
        // before the copy.
        c.maisRecente = !salvo.exists() || salvo.lastModified() < c.data;
        copias.push_back(c);
    }
    return copias;
}

QString GuardaCopiaRecuperacao(const CopiaRecuperacao& copia) {
    QString base = copia.caminho;
    base.chop(4);  // ".xml"
    // Example: "M123456-recuperacao.xml" becomes "M123456-recuperacao-<date>-<time>.xml", then
    // gets "-2", "-3" and so on while the name is taken.
    base += QLatin1Char('-') + copia.data.toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString destino = base + QStringLiteral(".xml");
    for (int n = 2; QFileInfo::exists(destino); ++n) {
        destino = base + QStringLiteral("-%1.xml").arg(n);
    }
    // On failure the copy stays where it is, so it is found and offered again next time.
    if (!QFile::rename(copia.caminho, destino)) {
        GravaLog(QStringLiteral("Não foi possível guardar a cópia de recuperação \"%1\".")
                     .arg(QDir::toNativeSeparators(copia.caminho)));
        return QString();
    }
    return destino;
}

bool OfereceRecuperacao(SessaoDeclaracao& sessao, const QString& pastaArquivos) {
    bool aberta = false;
    for (const CopiaRecuperacao& c : ProcuraCopiasRecuperacao(pastaArquivos)) {
        if (!aberta && c.maisRecente &&
            Interacao().confirma(PerguntaRecuperacao(c.municipio, c.data))) {
            // A copy that fails to open is renamed aside like a declined one.
            if (sessao.abre(c.caminho, pastaArquivos)) {
                Declaracao& d = sessao.atual();
                // The declaration points at its regular file name, not at the copy, so saving
                // writes there.
                d.defineArquivoAtual(pastaArquivos + NomeArquivoDeclaracao(c.codigoMunicipio));
                // Unsaved until the user saves it where it belongs.
                d.marcaAlteracao();
                d.reiniciaHistorico();
                aberta = true;
                continue;
            }
        }
        GuardaCopiaRecuperacao(c);
    }
    return aberta;
}

GravadorRecuperacao::GravadorRecuperacao(SessaoDeclaracao& sessao, QString pastaArquivos,
                                         int intervalo, QObject* parent)
    : QObject(parent), sessao_(sessao), pastaArquivos_(std::move(pastaArquivos)) {
    // Reattaches to each declaration the session switches to, after removing the previous one's
    // copy.
    connect(&sessao_, &SessaoDeclaracao::trocada, this, [this](Declaracao&) {
        // The user saved or chose to discard the previous declaration.
        descarta();
        vincula(sessao_.atual());
    });
    vincula(sessao_.atual());
    // With intervalo 0 or less, nothing writes on its own; copies are made only when grava is
    // called.
    if (intervalo > 0) {
        connect(&relogio_, &QTimer::timeout, this, [this] { grava(); });
        relogio_.start(intervalo);
    }
}

GravadorRecuperacao::~GravadorRecuperacao() {
    descarta();
}

void GravadorRecuperacao::vincula(Declaracao& declaracao) {
    // The old connections are cut, so the previous declaration's signals can no longer set the
    // flag or delete the copy.
    disconnect(conexaoHistorico_);
    disconnect(conexaoSalva_);
    alteradaDesdeCopia_ = declaracao.dadosAlterados();
    // A copy just recovered into this declaration goes once it is saved.
    const int codigo = declaracao.gerais().codigoMunicipio;
    // Code 0 means no municipality yet, hence no file name and no copy to adopt.
    const QString existente = codigo != 0 ? CaminhoRecuperacao(pastaArquivos_, codigo) : QString();
    caminhoAtual_ = !existente.isEmpty() && QFileInfo::exists(existente) ? existente : QString();
    conexaoHistorico_ = connect(&declaracao, &Declaracao::historicoMudou, this,
                                [this] { alteradaDesdeCopia_ = true; });
    conexaoSalva_ =
        connect(&declaracao, &Declaracao::dadosAlteradosMudou, this, [this](bool alterados) {
            // Turning unmodified means the data was saved, so the copy is no longer needed and is
            // removed.
            if (alterados) {
                alteradaDesdeCopia_ = true;
            } else {
                descarta();
            }
        });
}

bool GravadorRecuperacao::grava() {
    const Declaracao& d = sessao_.atual();
    // Skips when nothing changed since the last copy, when the declaration has no unsaved data, or
    // when it has no municipality to name the file.
    if (!alteradaDesdeCopia_ || !d.dadosAlterados() || d.gerais().codigoMunicipio == 0) {
        return false;
    }
    if (escrita_.valid()) {
        // A write still running makes this call skip rather than block the thread that runs the
        // timer.
        if (escrita_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            return false;  // the next interval writes what changed meanwhile
        }
        concluiEscrita();
    }
    QByteArray documento;
    try {
        // The document is built on this thread; only its bytes and the path go to the background
        // task.
        documento = DocumentoDeclaracao(d);
    } catch (const Excecao& e) {
        GravaLog(e.mensagem());
        return false;
    }
    caminhoAtual_ = CaminhoRecuperacao(pastaArquivos_, d.gerais().codigoMunicipio);
    // Kept for the failure message, since vincula can change caminhoAtual_ while the write runs.
    caminhoEscrito_ = caminhoAtual_;
    // Cleared before the write ends; concluiEscrita sets it again if the write failed.
    alteradaDesdeCopia_ = false;
    escrita_ = std::async(std::launch::async, EscreveCopia, caminhoAtual_, std::move(documento));
    return true;
}

void GravadorRecuperacao::aguarda() {
    if (escrita_.valid()) {
        concluiEscrita();
    }
}

void GravadorRecuperacao::concluiEscrita() {
    // get() waits for the write and leaves the future invalid, so the valid() checks of the
    // callers prevent a second call.
    if (!escrita_.get()) {
        // Nothing to tell the user mid-typing; the next interval tries again.
        alteradaDesdeCopia_ = true;
        GravaLog(QStringLiteral("Não foi possível gravar a cópia de recuperação \"%1\".")
                     .arg(QDir::toNativeSeparators(caminhoEscrito_)));
    }
}

void GravadorRecuperacao::descarta() {
    // Waiting first stops a running write from recreating the file after it is removed.
    aguarda();
    if (!caminhoAtual_.isEmpty()) {
        QFile::remove(caminhoAtual_);
        caminhoAtual_.clear();
    }
}

}  // namespace tavro
