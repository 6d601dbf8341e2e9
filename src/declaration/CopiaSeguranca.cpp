/*
 * Makes and restores backup copies of the declaration file through the user-interaction layer.
 * Creating copies the saved file to a chosen .xml path and loops back to the file chooser when the
 * user declines to replace an existing file. Restoring checks the chosen copy, moves the
 * municipality's current file aside under a free name, and copies the backup in. It then lets the
 * caller open it, and either deletes the set-aside file or puts it back.
 */
#include "declaration/CopiaSeguranca.h"

#include "base/Arquivos.h"
#include "base/Excecao.h"
#include "base/InteracaoUsuario.h"
#include "base/Log.h"
#include "base/NomesArquivos.h"
#include "declaration/ArquivoEntrada.h"
#include "declaration/ConfereArquivo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tavro {

namespace {

const QString FiltroDeclaracoes = QStringLiteral("Arquivos do TAVRO (*.xml)");

// Forces a .xml suffix on the chosen name. "d:/c/decl.txt" becomes "d:/c/decl.xml", "a.tar.gz"
// becomes "a.tar.xml", and "decl" becomes "decl.xml".
QString ComExtensaoXml(const QString& caminho) {
    const QFileInfo info(caminho);
    const QString base = info.suffix().isEmpty() ? info.fileName() : info.completeBaseName();
    return info.dir().filePath(base + QStringLiteral(".xml"));
}

bool MesmoArquivo(const QString& a, const QString& b) {
    // Qt returns an empty canonical path for a missing file. So this is false whenever a does not
    // exist, and a missing b never matches an existing a.
    const QString ca = QFileInfo(a).canonicalFilePath();
    return !ca.isEmpty() && ca == QFileInfo(b).canonicalFilePath();
}

// A free name beside `arquivo` to keep it under while its replacement is tried.
QString NomeGuarda(const QString& arquivo) {
    QString nome = arquivo + QStringLiteral(".anterior");
    // For "x.xml" this tries "x.xml.anterior", then "x.xml.anterior-2", "-3", and so on, until one
    // does not exist.
    for (int n = 2; QFileInfo::exists(nome); ++n) {
        nome = arquivo + QStringLiteral(".anterior-%1").arg(n);
    }
    return nome;
}

}  // namespace

bool CriaCopiaSeguranca(const Declaracao& d) {
    InteracaoUsuario& ui = Interacao();
    // Copying needs a saved file that matches the data in memory, so the copy is refused while
    // there are unsaved changes or no file yet.
    if (d.dadosAlterados() || d.arquivoAtual().isEmpty()) {
        ui.informacao(QStringLiteral("Salve os dados antes de realizar esta operação."));
        return false;
    }
    const QString atual = d.arquivoAtual();
    QString sugerido = NomeArquivoDeclaracao(d.gerais().codigoMunicipio);
    for (;;) {
        const QString escolhido = ui.escolheArquivoSalvarSemConfirmar(
            QStringLiteral("Criar cópia de segurança"), sugerido, FiltroDeclaracoes);
        if (escolhido.isEmpty()) {
            return false;
        }
        // The replace question below is asked about this name, with the suffix applied, because
        // that is the file actually written. Keeping it as the suggestion makes a repeated
        // question start from the last choice.
        const QString destino = ComExtensaoXml(escolhido);
        sugerido = destino;
        if (QFileInfo::exists(destino) &&
            !ui.confirma(QStringLiteral("O local de destino já possui um arquivo chamado %1. "
                                        "Deseja substituí-lo?")
                             .arg(QFileInfo(destino).fileName()))) {
            continue;
        }
        // When the target is the declaration file itself, nothing is copied but success is still
        // reported.
        if (MesmoArquivo(atual, destino)) {
            break;  // the declaration file itself: it already is what a copy would hold
        }
        QString erro;
        if (!CopiaArquivo(atual, destino, false, &erro)) {
            const QString texto =
                QStringLiteral(
                    "Não foi possível criar a cópia de segurança em \"%1\" (%2). O "
                    "arquivo da declaração não foi alterado. Escolha outro local e "
                    "tente novamente.")
                    .arg(QDir::toNativeSeparators(destino), erro);
            GravaLog(texto);
            ui.erro(texto);
            return false;
        }
        break;
    }
    ui.informacao(QStringLiteral("Arquivo salvo corretamente."));
    return true;
}

bool RestauraCopiaSeguranca(const Metadados& metadados, const QString& pastaArquivos,
                            const std::function<bool()>& confirmaDescarte,
                            const std::function<bool(const QString&)>& abre) {
    // An empty confirmaDescarte function skips the question.
    if (confirmaDescarte && !confirmaDescarte()) {
        return false;
    }
    InteracaoUsuario& ui = Interacao();
    const QString copia = ui.escolheArquivoAbrir(QStringLiteral("Restaurar cópia de segurança"),
                                                 QString(), FiltroDeclaracoes);
    if (copia.isEmpty()) {
        return false;
    }
    ArquivoConferido conferido;
    try {
        // Both an unreadable file and a failed check arrive here as Excecao. Its message is shown
        // as is.
        conferido = ConfereArquivoDeclaracao(LeArquivoEntrada(copia), metadados);
    } catch (const Excecao& e) {
        ui.erro(e.mensagem());
        return false;
    }
    // pastaArquivos is concatenated directly, so it must already end with a separator.
    const QString alvo = pastaArquivos + NomeArquivoDeclaracao(conferido.codigoMunicipio);
    if (MesmoArquivo(copia, alvo)) {
        return abre(alvo);  // the copy already is the folder's file
    }
    const bool existia = QFileInfo::exists(alvo);
    if (existia && !ui.confirma(QStringLiteral(
                       "Esse município já possui um arquivo salvo, deseja substituí-lo?"))) {
        return false;
    }
    // The file being replaced is kept aside until the copy has opened.
    const QString guarda = existia ? NomeGuarda(alvo) : QString();
    // The existing file is renamed rather than overwritten, so it can be restored if the copy or
    // the open fails.
    if (existia && !QFile::rename(alvo, guarda)) {
        ui.erro(QStringLiteral("Não foi possível substituir o arquivo \"%1\". Verifique se ele "
                               "não está protegido contra gravação e tente novamente.")
                    .arg(QDir::toNativeSeparators(alvo)));
        return false;
    }
    QString erro;
    const bool copiado = CopiaArquivo(copia, alvo, false, &erro);
    if (copiado && abre(alvo)) {
        if (existia) {
            QFile::remove(guarda);
        }
        return true;
    }
    // This removes whatever reached the target, whether a partial copy or one the open refused,
    // before the set-aside file is renamed back. When abre refused, no message is shown here.
    QFile::remove(alvo);
    if (existia) {
        QFile::rename(guarda, alvo);
    }
    if (!copiado) {
        const QString texto =
            QStringLiteral(
                "Não foi possível copiar o arquivo \"%1\" para \"%2\" "
                "(%3). Nenhum arquivo foi alterado.")
                .arg(QDir::toNativeSeparators(copia), QDir::toNativeSeparators(alvo), erro);
        GravaLog(texto);
        ui.erro(texto);
    }
    return false;
}

}  // namespace tavro
