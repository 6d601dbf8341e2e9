/*
 * Edits the declaration's XML file in place and gates a transmission on a verification.
 * AlteraConfiguracao reads the whole file, parses it with pugixml while keeping whitespace, finds
 * the first element under the root and passes it to a callback. It then forces the encoding to
 * UTF-8 and saves through QSaveFile. GravaResultadoVerificacao and GravaEmailReciboArquivo are its
 * two callers. VerificaParaTransmissao runs a Verificacao and calls GravaResultadoVerificacao only
 * when there are no errors and any warnings were accepted.
 */
#include "verification/VerificacaoTransmissao.h"

#include "base/Excecao.h"
#include "base/InteracaoUsuario.h"
#include "declaration/Declaracao.h"
#include "verification/Verificacao.h"

#include <QFile>
#include <QSaveFile>

#include <pugixml.hpp>

#include <functional>
#include <sstream>

namespace tavro {

namespace {

void Substitui(pugi::xml_node configuracao, const char* nome, const QString& texto) {
    // pugixml removes only the first child with this name. The new element goes at the end, and
    // empty text leaves it with no content.
    configuracao.remove_child(nome);
    pugi::xml_node e = configuracao.append_child(nome);
    if (!texto.isEmpty()) {
        e.text().set(texto.toUtf8().constData());
    }
}

// Opens the declaration file `arquivo`, lets `altera` change its first element under the root
// ("Configuracao") and writes it back atomically.
void AlteraConfiguracao(const QString& arquivo,
                        const std::function<void(pugi::xml_node configuracao)>& altera) {
    QFile entrada(arquivo);
    // An empty name is rejected before opening, and the message includes the QFile error text.
    if (arquivo.isEmpty() || !entrada.open(QIODevice::ReadOnly)) {
        throw Excecao(QStringLiteral("Não foi possível abrir o arquivo de dados \"%1\".\r\n%2")
                          .arg(arquivo, entrada.errorString()));
    }
    const QByteArray conteudo = entrada.readAll();
    entrada.close();

    pugi::xml_document doc;
    // Whitespace and the declaration are kept, so the rest of the file stays as it was.
    const unsigned opcoes = pugi::parse_default | pugi::parse_declaration | pugi::parse_ws_pcdata;
    const pugi::xml_parse_result lido =
        doc.load_buffer(conteudo.constData(), static_cast<size_t>(conteudo.size()), opcoes);
    // Because parse_ws_pcdata keeps whitespace nodes, the first child may be text, so the loop
    // skips to the first element. A missing root element gives a null node and ends in the
    // exception below.
    pugi::xml_node configuracao = doc.document_element().first_child();
    while (configuracao && configuracao.type() != pugi::node_element) {
        configuracao = configuracao.next_sibling();
    }
    // A parse error and a missing element give the same message.
    if (!lido || !configuracao) {
        throw Excecao(
            QStringLiteral("O arquivo \"%1\" não é um arquivo de dados do TAVRO.").arg(arquivo));
    }

    altera(configuracao);

    // Written as UTF-8 whatever the file was read in: the declaration must say so.
    if (pugi::xml_node decl = doc.first_child(); decl.type() == pugi::node_declaration) {
        if (pugi::xml_attribute codificacao = decl.attribute("encoding")) {
            codificacao.set_value("UTF-8");
        }
    }
    std::ostringstream saida;
    // Raw format adds no indentation; the kept whitespace nodes reproduce the original layout.
    doc.save(saida, "", pugi::format_raw, pugi::encoding_utf8);
    const QByteArray bytes = QByteArray::fromStdString(saida.str());
    QSaveFile f(arquivo);
    // A short write or a failed commit leaves the original file untouched, since QSaveFile
    // replaces it only on commit.
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit()) {
        throw Excecao(QStringLiteral("Não foi possível gravar o arquivo \"%1\".\r\n%2")
                          .arg(arquivo, f.errorString()));
    }
}

}  // namespace

void GravaResultadoVerificacao(const QString& arquivo, int totalAvisos, int totalPendencias,
                               const QStringList& criticasInibidas) {
    // The lambda runs synchronously inside AlteraConfiguracao, so capturing by reference is fine.
    AlteraConfiguracao(arquivo, [&](pugi::xml_node configuracao) {
        Substitui(configuracao, "Total_Aviso", QString::number(totalAvisos));
        Substitui(configuracao, "Total_Erros", QString::number(totalPendencias));
        // The whole list is recreated so that no stale Critica<n> survives. For example, {"12",
        // "40"} gives Critica0 = 12 and Critica1 = 40.
        configuracao.remove_child("Criticas_Inibidas");
        pugi::xml_node inibidas = configuracao.append_child("Criticas_Inibidas");
        for (int i = 0; i < criticasInibidas.size(); ++i) {
            Substitui(inibidas, ("Critica" + std::to_string(i)).c_str(), criticasInibidas.at(i));
        }
    });
}

void GravaEmailReciboArquivo(const QString& arquivo, const QString& email) {
    AlteraConfiguracao(arquivo, [&](pugi::xml_node configuracao) {
        // An existing element keeps its position; only a missing one is appended at the end.
        pugi::xml_node e = configuracao.child("Email_Recibo");
        if (!e) {
            e = configuracao.append_child("Email_Recibo");
        }
        // Removes every child, not just text, so any nested content is cleared as well.
        while (e.first_child()) {
            e.remove_child(e.first_child());
        }
        if (!email.isEmpty()) {
            e.text().set(email.toUtf8().constData());
        }
    });
}

bool VerificaParaTransmissao(Verificacao& verificacao, const MostraCriticas& mostraCriticas) {
    if (!verificacao.executa()) {
        return false;
    }
    const auto mostra = [&] {
        // An empty callback means nothing is shown, but the result is the same.
        if (mostraCriticas) {
            mostraCriticas(verificacao);
        }
    };
    // Errors stop the transmission before any question is asked.
    if (verificacao.totalPendencias() >= 1) {
        mostra();
        return false;
    }
    if (verificacao.totalAvisos() > 0 && !Interacao().confirma(PerguntaAvisosTransmissao)) {
        mostra();
        return false;
    }
    const Declaracao& d = verificacao.declaracao();
    // Only Excecao is caught here; any other exception reaches the caller.
    try {
        GravaResultadoVerificacao(d.arquivoAtual(), verificacao.totalAvisos(),
                                  verificacao.totalPendencias(), d.criticasInibidas());
    } catch (const Excecao& e) {
        // The service must not receive a file without its verification result.
        Interacao().erro(e.mensagem());
        return false;
    }
    return true;
}

}  // namespace tavro
