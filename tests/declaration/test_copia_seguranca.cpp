// Backup copies of the saved declaration and bringing one back: the questions, the copies on
// disk, and the failures that leave every file as it was.

#include "declaration/CenarioCompleto.h"

#include "declaration/CopiaSeguranca.h"
#include "model/Pasta.h"

#include "support/InteracaoRoteirizada.h"
#include "support/PastaTeste.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace tavro;
using teste::CenarioCompleto;
using teste::InteracaoRoteirizada;
using teste::PastaTeste;

namespace {

// The text a successful copy reports; the failing tests script no such message, so showing it
// would break them.
const QString Salvo = QStringLiteral("Arquivo salvo corretamente.");

// Each test starts from a declaration saved to disk, keeping the saved file's path and exact bytes
// so later checks can prove that file was or was not touched.
struct CenarioCopia : CenarioCompleto {
    QString arquivo;
    QByteArray conteudo;
    CenarioCopia() {
        // The amount 10 gives the file a "<Valor>10</Valor>" that the restore test rewrites to 20
        // to make a second, distinguishable copy.
        teste::PastaConstruida(*declaracao, 1)->defineCelula(1, 2, QStringLiteral("10"), true);
        arquivo = salva();
        conteudo = PastaTeste::Le(arquivo);
    }
};

}  // namespace

TEST(CopiaSeguranca, CopiaOArquivoSalvoComAExtensaoXml) {
    CenarioCopia c;
    // The saved file's time is taken before copying; the copy is expected to carry it cut to the
    // minute.
    QDateTime quando = QFileInfo(c.arquivo).lastModified();
    const QString destino = c.pasta.caminho(QStringLiteral("copia.xml"));
    InteracaoRoteirizada ui;
    // The dialog answers with a ".txt" name, yet the bytes are checked at "copia.xml": the chosen
    // extension is replaced by ".xml".
    ui.esperaSalvar(c.pasta.caminho(QStringLiteral("copia.txt")))
        .esperaMensagem(Icone::Informacao, Salvo);
    ASSERT_TRUE(CriaCopiaSeguranca(*c.declaracao));
    EXPECT_EQ(PastaTeste::Le(destino), c.conteudo);
    // Dropping seconds and milliseconds matches the copy's stamp, e.g. 14:37:52.318 becomes
    // 14:37:00.
    quando.setTime(QTime(quando.time().hour(), quando.time().minute()));
    EXPECT_EQ(QFileInfo(destino).lastModified(), quando);
}

TEST(CopiaSeguranca, DadosNaoSalvosOuDestinoExistenteRecusado) {
    CenarioCopia c;
    // With unsaved changes the copy stops at this message, before any save dialog is shown.
    c.declaracao->marcaAlteracao();
    {
        InteracaoRoteirizada ui;
        ui.esperaMensagem(Icone::Informacao,
                          QStringLiteral("Salve os dados antes de realizar esta operação."));
        EXPECT_FALSE(CriaCopiaSeguranca(*c.declaracao));
    }
    // Clearing the flag lets the later blocks reach the save dialog.
    c.declaracao->defineDadosAlterados(false);
    // No to the question brings the save dialog back; cancelling it ends.
    const QString existente = c.pasta.escreve(QStringLiteral("existente.xml"), "meu");
    {
        InteracaoRoteirizada ui;
        // Scripted order: the existing file is chosen, replacing is declined, the dialog returns
        // and is cancelled with an empty path, so nothing is written.
        ui.esperaSalvar(existente)
            .esperaPergunta(QStringLiteral("O local de destino já possui um arquivo chamado "
                                           "existente.xml. Deseja substituí-lo?"),
                            Resposta::Nao)
            .esperaSalvar(QString());
        EXPECT_FALSE(CriaCopiaSeguranca(*c.declaracao));
    }
    EXPECT_EQ(PastaTeste::Le(existente), QByteArray("meu"));
    {
        InteracaoRoteirizada ui;
        ui.esperaSalvar(existente)
            .esperaPergunta(QStringLiteral("existente.xml. Deseja substituí-lo?"), Resposta::Sim)
            .esperaMensagem(Icone::Informacao, Salvo);
        EXPECT_TRUE(CriaCopiaSeguranca(*c.declaracao));
    }
    EXPECT_EQ(PastaTeste::Le(existente), c.conteudo);
}

// A copy that cannot be written says so, names the place, and never reports success.
TEST(CopiaSeguranca, FalhaAvisadaSemMensagemDeSucesso) {
    CenarioCopia c;
    // A plain file used as a folder: a destination under it cannot be created, so the write fails.
    const QString arquivoComum = c.pasta.escreve(QStringLiteral("comum"), "x");
    InteracaoRoteirizada ui;
    ui.esperaSalvar(arquivoComum + QStringLiteral("/copia.xml"))
        .esperaMensagem(Icone::Erro,
                        QStringLiteral("Não foi possível criar a cópia de segurança em"));
    EXPECT_FALSE(CriaCopiaSeguranca(*c.declaracao));
    EXPECT_EQ(PastaTeste::Le(c.arquivo), c.conteudo);
    // Only "comum" is in the folder, so the failed copy left no partial "copia.xml" behind.
    EXPECT_EQ(QDir(c.pasta.caminho()).entryList(QDir::Files).size(), 1);  // just "comum"
}

TEST(RestauraCopia, CopiaLevadaParaAPastaEAbertaPerguntandoAntesDeSubstituir) {
    CenarioCopia c;
    const QString copia = c.pasta.escreve(QStringLiteral("copia.xml"), c.conteudo);
    QByteArray outro = c.conteudo;
    outro.replace("<Valor>10</Valor>", "<Valor>20</Valor>");
    ASSERT_NE(outro, c.conteudo);
    const QString copiaOutra = c.pasta.escreve(QStringLiteral("outra.xml"), outro);

    QStringList abertos;
    bool abreAceita = true;
    // Records every path handed to the open step and answers with abreAceita, so the test sees
    // what was opened and can make opening fail.
    auto abre = [&](const QString& caminho) {
        abertos << caminho;
        return abreAceita;
    };
    // `descarta` is the answer to whether unsaved data may be discarded; false must end the
    // restore before any dialog.
    auto restaura = [&](bool descarta) {
        return RestauraCopiaSeguranca(
            *c.metadados, c.arquivos, [descarta] { return descarta; }, abre);
    };
    {
        InteracaoRoteirizada ui;  // the unsaved data kept: nothing asked
        EXPECT_FALSE(restaura(false));
    }
    {
        InteracaoRoteirizada ui;  // No to replacing: both files as they were, nothing opened
        ui.esperaAbrir(copiaOutra)
            .esperaPergunta(QStringLiteral("Esse município já possui um arquivo salvo, deseja "
                                           "substituí-lo?"),
                            Resposta::Nao);
        EXPECT_FALSE(restaura(true));
    }
    EXPECT_EQ(PastaTeste::Le(c.arquivo), c.conteudo);
    EXPECT_TRUE(abertos.isEmpty());
    {
        InteracaoRoteirizada ui;
        ui.esperaAbrir(copiaOutra).esperaPergunta(QStringLiteral("Esse município"), Resposta::Sim);
        EXPECT_TRUE(restaura(true));
    }
    EXPECT_EQ(PastaTeste::Le(c.arquivo), outro);
    // The open receives the municipality's file in the declarations folder, not the path of the
    // chosen copy.
    EXPECT_EQ(abertos, QStringList{c.arquivo});

    // When the open refuses the restored file, the file it replaced comes back.
    abreAceita = false;
    {
        InteracaoRoteirizada ui;
        ui.esperaAbrir(copia).esperaPergunta(QStringLiteral("Esse município"), Resposta::Sim);
        EXPECT_FALSE(restaura(true));
    }
    EXPECT_EQ(PastaTeste::Le(c.arquivo), outro);
    // The declarations folder holds just the municipality's file, so no temporary or leftover copy
    // remains after the rollback.
    EXPECT_EQ(QDir(c.arquivos).entryList(QDir::Files), QStringList{QStringLiteral("M520110.xml")});

    // No file of the municipality yet: copied without a question.
    QFile::remove(c.arquivo);
    // With the municipality's file removed, the copy is placed without the replace question.
    abreAceita = true;
    {
        InteracaoRoteirizada ui;
        ui.esperaAbrir(copia);
        EXPECT_TRUE(restaura(true));
    }
    EXPECT_EQ(PastaTeste::Le(c.arquivo), c.conteudo);
}

TEST(RestauraCopia, ArquivoQueNaoServeRecusado) {
    CenarioCopia c;
    struct Caso {
        const char* de;
        const char* para;
        QString mensagem;
    };
    // Each case breaks one field the restore checks; the open callback fails the test if reached,
    // proving refusal happens before anything is copied or opened.
    const Caso casos[] = {
        {"<Municipio>520110</Municipio>", "<Municipio/>",
         QStringLiteral("O arquivo selecionado não é do TAVRO Municipal.")},
        {"<Num_Peri>6</Num_Peri>", "<Num_Peri>5</Num_Peri>",
         QStringLiteral("Você está tentando abrir um arquivo do TAVRO 2006/5. Este arquivo não "
                        "corresponde à esta versão do TAVRO.")},
    };
    for (const Caso& caso : casos) {
        QByteArray conteudo = c.conteudo;
        // Guards that the replacement really alters the content, or the case would test nothing.
        ASSERT_TRUE(conteudo.contains(caso.de));
        conteudo.replace(caso.de, caso.para);
        InteracaoRoteirizada ui;
        ui.esperaAbrir(c.pasta.escreve(QStringLiteral("copia.xml"), conteudo))
            .esperaMensagem(Icone::Erro, caso.mensagem);
        EXPECT_FALSE(RestauraCopiaSeguranca(
            *c.metadados, c.arquivos, [] { return true; },
            [](const QString&) {
                ADD_FAILURE();
                return false;
            }));
        // The saved file keeps its exact bytes after every refused copy.
        EXPECT_EQ(PastaTeste::Le(c.arquivo), c.conteudo);
    }
}
