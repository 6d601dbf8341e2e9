// Crash recovery: the copy written while there are unsaved changes, removed by a save, a swap
// and a normal end; offered at start when newer than its declaration, opened or kept aside.

#include "ApoioArquivo.h"
#include "FixtureDeclaracao.h"

#include "base/NomesArquivos.h"
#include "declaration/ArquivoDeclaracao.h"
#include "declaration/FluxoDeclaracao.h"
#include "declaration/ListaArquivos.h"
#include "declaration/Recuperacao.h"
#include "model/Arvore.h"
#include "model/Pasta.h"

#include "support/InteracaoRoteirizada.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace tavro;
using teste::CenarioDeclaracao;
using teste::InteracaoRoteirizada;
using teste::SemData;

namespace {

// Scans the tree's folders in order and returns the first whose code is 1, or nullptr; callers
// dereference the result, so the scenario's tree must contain such a folder.
TPasta* Receitas(Declaracao& d) {
    for (int i = 0; i < d.arvore().quantidade(); ++i) {
        if (TPasta* p = d.arvore().pasta(i); p && p->codigo() == 1) {
            return p;
        }
    }
    return nullptr;
}

// The scenario's declaration as the session's open one.
struct Sessao : CenarioDeclaracao {
    // Built from the scenario's metadata; the copy and saved-file paths below both derive from the
    // arquivos folder and the code 520870.
    SessaoDeclaracao sessao{*metadados};
    QString copia = CaminhoRecuperacao(arquivos, 520870);
    QString salvo = arquivos + NomeArquivoDeclaracao(520870);
    // Moves the scenario's declaration into the session, so tests reach it only through d()
    // afterwards.
    Sessao() { sessao.troca(std::move(declaracao)); }
    Declaracao& d() { return sessao.atual(); }

    // Sets only the modification time; an ASSERT failing here returns from this helper, not from
    // the calling test.
    void defineData(const QString& caminho, const QDateTime& data) {
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(data, QFileDevice::FileModificationTime));
    }
};

}  // namespace

TEST(Recuperacao, CopiaGravadaSoComAlteracoesERemovidaAoSalvarTrocarEEncerrar) {
    Sessao s;
    // Without a pending change grava() writes nothing and returns false.
    s.d().marcaAlteracao();
    {
        GravadorRecuperacao gravador(s.sessao, s.arquivos, 0);
        ASSERT_TRUE(gravador.grava());
        // Waits for the write to finish before the file's existence and contents are checked.
        gravador.aguarda();
        ASSERT_TRUE(QFileInfo::exists(s.copia));
        QFile f(s.copia);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // The document carries a date, so both sides are compared with it stripped.
        EXPECT_EQ(SemData(f.readAll()), SemData(DocumentoDeclaracao(s.d())));
        f.close();
        // Nothing changed since: no new copy.
        EXPECT_FALSE(gravador.grava());
        // A cell edit counts as a new change, so grava() writes again.
        Receitas(s.d())->defineCelula(0, 1, QStringLiteral("42"), true);
        EXPECT_TRUE(gravador.grava());

        // A save removes it, and a saved declaration gets none.
        {
            InteracaoRoteirizada ui;
            ui.esperaMensagem(Icone::Informacao, QStringLiteral("salvo"));
            ASSERT_TRUE(SalvaDeclaracao(s.d(), s.arquivos, QStringLiteral("Salvando"),
                                        QStringLiteral("Arquivo salvo.")));
        }
        EXPECT_FALSE(QFileInfo::exists(s.copia));
        EXPECT_FALSE(gravador.grava());

        // So does replacing the declaration (the user saved or discarded it).
        Receitas(s.d())->defineCelula(0, 1, QStringLiteral("43"), true);
        ASSERT_TRUE(gravador.grava());
        gravador.aguarda();
        ASSERT_TRUE(QFileInfo::exists(s.copia));
        // Replacing the current declaration removes the copy.
        s.sessao.nova();
        EXPECT_FALSE(QFileInfo::exists(s.copia));
    }
    // And a normal end.
    Sessao t;
    t.d().marcaAlteracao();
    {
        // Here the gravador goes out of scope right after grava(), with no aguarda(); the copy
        // must still be gone afterwards.
        GravadorRecuperacao gravador(t.sessao, t.arquivos, 0);
        ASSERT_TRUE(gravador.grava());
    }
    EXPECT_FALSE(QFileInfo::exists(t.copia));
}

TEST(Recuperacao, OferecidaAoIniciar) {
    enum class Caso { Aceita, Recusada, MaisAntiga, SemArquivoSalvo };
    for (Caso caso : {Caso::Aceita, Caso::Recusada, Caso::MaisAntiga, Caso::SemArquivoSalvo}) {
        SCOPED_TRACE(static_cast<int>(caso));
        Sessao s;
        // The copy is dated 30 minutes after the save (09:45, as in the question below), or an
        // hour before it (08:15) in the MaisAntiga case.
        const QDateTime salvoEm(QDate(2026, 3, 2), QTime(9, 15));
        const QDateTime copiaEm =
            caso == Caso::MaisAntiga ? salvoEm.addSecs(-3600) : salvoEm.addSecs(1800);
        // Only SemArquivoSalvo has no file on disk for the declaration.
        if (caso != Caso::SemArquivoSalvo) {
            GravaDeclaracao(s.d(), s.salvo);
            s.defineData(s.salvo, salvoEm);
        }
        Receitas(s.d())->defineCelula(0, 1, QStringLiteral("777"), true);
        {
            GravadorRecuperacao gravador(s.sessao, s.arquivos, 0);
            ASSERT_TRUE(gravador.grava());
            // The copy is duplicated while the gravador still exists, because destroying it
            // removes the copy; the rename below restores it as if after a crash.
            gravador.aguarda();
            // A crash: the copy stays behind.
            ASSERT_TRUE(QFile::copy(s.copia, s.copia + QStringLiteral(".bak")));
        }
        ASSERT_TRUE(QFile::rename(s.copia + QStringLiteral(".bak"), s.copia));
        s.defineData(s.copia, copiaEm);
        // Starts an empty declaration, so a declined or older copy leaves municipality code 0.
        s.sessao.nova();
        // The opening screen never lists a copy as a declaration.
        for (const EntradaArquivo& e : ListaArquivosDeclaracao(s.arquivos)) {
            EXPECT_EQ(e.caminho, s.salvo);
        }

        InteracaoRoteirizada ui;
        // An older copy is set aside without asking; every other case expects the question.
        if (caso != Caso::MaisAntiga) {
            ui.esperaPergunta(QStringLiteral("Foi encontrada uma cópia de recuperação de Goiânia "
                                             "de 02/03/2026 09:45, mais recente que o arquivo "
                                             "salvo. Deseja recuperá-la?"),
                              caso == Caso::Recusada ? Resposta::Nao : Resposta::Sim);
        }
        const bool aberta = OfereceRecuperacao(s.sessao, s.arquivos);
        // With no saved file the copy opens, and the scripted answer for that case is Sim.
        EXPECT_EQ(aberta, caso == Caso::Aceita || caso == Caso::SemArquivoSalvo);
        const QStringList guardadas =
            QDir(s.arquivos).entryList({QStringLiteral("M520870-recuperacao-*.xml")}, QDir::Files);
        if (aberta) {
            EXPECT_EQ(Receitas(s.d())->celulaTexto(0, 1), QStringLiteral("777"));
            EXPECT_TRUE(s.d().dadosAlterados());
            // The opened copy is tied to the saved file's path even when no saved file exists, so
            // a later save goes there.
            EXPECT_EQ(s.d().arquivoAtual(), s.salvo);
            EXPECT_FALSE(s.d().historico().podeDesfazer());
            EXPECT_TRUE(QFileInfo::exists(s.copia));  // until the user saves
            EXPECT_TRUE(guardadas.isEmpty());
        } else {
            // Kept aside with its date; the saved file untouched.
            EXPECT_FALSE(QFileInfo::exists(s.copia));
            // The set-aside name uses the copy's modification time, e.g. 20260302-094500 when
            // declined and 20260302-081500 when older.
            const QString data = copiaEm.toString(QStringLiteral("yyyyMMdd-HHmmss"));
            EXPECT_EQ(guardadas,
                      QStringList{QStringLiteral("M520870-recuperacao-%1.xml").arg(data)});
            EXPECT_EQ(QFileInfo(s.salvo).lastModified(), salvoEm);
            EXPECT_EQ(s.d().gerais().codigoMunicipio, 0);
        }
    }
}
