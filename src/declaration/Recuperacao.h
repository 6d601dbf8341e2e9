#pragma once
// Crash recovery: while the open declaration has unsaved changes, a copy of it in the
// declaration file format is written beside the declarations as "M<code>-recuperacao.xml", at
// most once per interval (two minutes) and only when something changed since the last copy.
// The document is taken on the caller's thread (a snapshot, so the copy is consistent) and
// written atomically on a background thread, so typing never waits for the disk.
//
// A save, undoing back to the saved state, replacing the declaration and a normal end of the
// program remove the copy: only a run that ended abnormally leaves one behind. At the next
// start a copy newer than its declaration file is offered; declining keeps it aside under a
// dated name ("M<code>-recuperacao-<aaaammdd-hhmmss>.xml"), so the user's data are never
// deleted silently. None of these names is a declaration the opening screen lists.

#include "declaration/SessaoDeclaracao.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QTimer>

#include <future>
#include <vector>

namespace tavro {

QString CaminhoRecuperacao(const QString& pastaArquivos, int codigoMunicipio);

// "Foi encontrada uma cópia de recuperação de <município> de <data hora>, mais recente que o
// arquivo salvo. Deseja recuperá-la?"
QString PerguntaRecuperacao(const QString& municipio, const QDateTime& data);

struct CopiaRecuperacao {
    QString caminho;
    int codigoMunicipio = 0;
    QString municipio;
    QDateTime data;            // the copy's modification time
    bool maisRecente = false;  // newer than the declaration file, or there is none
};

// The recovery copies of the folder (unreadable ones left out).
std::vector<CopiaRecuperacao> ProcuraCopiasRecuperacao(const QString& pastaArquivos);

// Renames a copy aside with its date; returns the new path ("" when it could not be renamed:
// the copy then stays where it is).
QString GuardaCopiaRecuperacao(const CopiaRecuperacao& copia);

// At start: each copy newer than its declaration is offered with PerguntaRecuperacao. Yes opens
// it as the open declaration, unsaved, bound to its declaration file "M<code>.xml" (the copy
// stays until that is saved); No, or an older copy, keeps it aside. Returns whether a copy was
// opened.
bool OfereceRecuperacao(SessaoDeclaracao& sessao, const QString& pastaArquivos);

class GravadorRecuperacao : public QObject {
    Q_OBJECT
public:
    static constexpr int IntervaloPadrao = 2 * 60 * 1000;

    // Follows the session's open declaration; `intervalo` in milliseconds (0: no timer, the
    // caller calls grava()).
    GravadorRecuperacao(SessaoDeclaracao& sessao, QString pastaArquivos,
                        int intervalo = IntervaloPadrao, QObject* parent = nullptr);
    // A normal end: waits for a write under way and removes the copy.
    ~GravadorRecuperacao() override;

    // Writes the copy now when the declaration has unsaved changes made since the last copy
    // and no earlier write is still under way. Returns whether a write was started.
    bool grava();
    // Waits for the write under way, if any.
    void aguarda();
    // Removes the copy of the open declaration (after waiting for a write under way).
    void descarta();

private:
    void vincula(Declaracao& declaracao);
    // Takes the finished write's result (a failure is logged, and the next interval retries).
    void concluiEscrita();

    SessaoDeclaracao& sessao_;
    QString pastaArquivos_;
    QTimer relogio_;
    QMetaObject::Connection conexaoHistorico_;
    QMetaObject::Connection conexaoSalva_;
    bool alteradaDesdeCopia_ = false;
    QString caminhoAtual_;    // the copy written for the open declaration; "" none
    QString caminhoEscrito_;  // the path of the write under way
    std::future<bool> escrita_;
};

}  // namespace tavro
