// The streaming writer of declaration files must give, byte for byte, what pugixml's raw save
// gives for the same tree: files written before it and after it are compared and transmitted.

#include "declaration/GravadorXml.h"

#include <QBuffer>

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <sstream>

using namespace tavro;

namespace {

// A tree as (depth, name, text) in document order; depth 0 is the root.
struct No {
    // Builds the same small trees twice, once with pugixml and once with GravadorXml writing into
    // a QBuffer, and compares the bytes. Each tree is a flat list of (depth, name, text) in
    // document order. Both builders turn that list back into nesting with a stack of open elements
    // cut to the node's depth. The cases cover escaping of special, control and non-ASCII
    // characters and embedded NULs, nesting and empty elements, and a device on which every write
    // fails.
    int profundidade;
    const char* nome;
    QString texto;
};

QByteArray PeloPugixml(const std::vector<No>& nos) {
    pugi::xml_document doc;
    auto decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "UTF-8";
    // pilha[k] is the parent for a node of depth k, and resize(depth + 1) drops the deeper
    // elements. For depths 0, 1, 1 the stack goes [doc], then [doc,Tavro], then [doc,Tavro,Nome],
    // and is resized back to [doc,Tavro] before Vazio is added.
    std::vector<pugi::xml_node> pilha{doc};
    for (const No& n : nos) {
        pilha.resize(static_cast<size_t>(n.profundidade) + 1);
        pugi::xml_node e = pilha.back().append_child(n.nome);
        if (!n.texto.isEmpty()) {
            // constData is read as a C string up to the first NUL, so pugixml gets the text cut
            // there; the NUL cases check that the writer gives the same bytes.
            e.append_child(pugi::node_pcdata).set_value(n.texto.toUtf8().constData());
        }
        pilha.push_back(e);
    }
    std::ostringstream s;
    // An empty indent with format_raw adds no whitespace between elements; the declaration node
    // appended above is written first.
    doc.save(s, "", pugi::format_raw, pugi::encoding_utf8);
    return QByteArray::fromStdString(s.str());
}

QByteArray PeloGravador(const std::vector<No>& nos) {
    QByteArray bytes;
    QBuffer saida(&bytes);
    saida.open(QIODevice::WriteOnly);
    GravadorXml g(saida);
    std::vector<ElementoXml> pilha;
    for (const No& n : nos) {
        // This is the same stack as in PeloPugixml but without the document: pilha[k] is the open
        // element at depth k, so popping down to size depth leaves the parent on top.
        while (pilha.size() > static_cast<size_t>(n.profundidade)) {
            pilha.pop_back();
        }
        // An empty stack means depth 0, which opens the root through raiz; every other node is a
        // child of the element on top.
        const ElementoXml e = pilha.empty() ? g.raiz(n.nome) : pilha.back().filho(n.nome);
        if (!n.texto.isEmpty()) {
            e.texto(n.texto);
        }
        pilha.push_back(e);
    }
    // termina reports whether all output reached the device; a false here fails the calling test
    // too.
    EXPECT_TRUE(g.termina());
    return bytes;
}

QString TodosOsControles() {
    QString t;
    // The loop starts at 1 because NUL has its own cases below.
    for (char16_t c = 1; c < 32; ++c) {
        t += QChar(c);
    }
    return t;
}

}  // namespace

TEST(GravadorXml, TextosEscapadosComoOPugixml) {
    const QString casos[] = {
        QStringLiteral("Prefeitura Municipal"),
        QStringLiteral("A & B <c> \"d\" 'e' ]]>"),
        TodosOsControles(),
        QStringLiteral("linha 1\r\nlinha 2\ttab"),
        QStringLiteral("Educação, São João d'Aliança — 1º ½ € \U0001F600"),
        QStringLiteral("\u007f\u0080\u00ff"),
        QStringLiteral("antes") + QChar(u'\0') + QStringLiteral("depois"),
        QString(QChar(u'\0')) + QStringLiteral("x"),
        QString(70000, QLatin1Char('&')),  // longer than the writer's buffer
    };
    for (const QString& texto : casos) {
        const std::vector<No> nos = {{0, "Tavro", {}}, {1, "Nome", texto}, {1, "Vazio", {}}};
        // Each failure is labelled with the first 60 characters of its text.
        EXPECT_EQ(PeloGravador(nos), PeloPugixml(nos)) << texto.left(60).toStdString();
    }
}

TEST(GravadorXml, FormaDaArvoreComoOPugixml) {
    const std::vector<std::vector<No>> arvores = {
        {{0, "Tavro", {}}},
        {{0, "Tavro", QStringLiteral("só texto")}},
        // Deep nesting, empty leaves, going back up several levels at once, a text after
        // child elements.
        {{0, "Tavro", {}},
         {1, "Configuracao", {}},
         {2, "Cod_Muni", QStringLiteral("520870")},
         {2, "SistemaOperacional", {}},
         {3, "WinVersion", QStringLiteral("Linux")},
         {3, "Email_Recibo", {}},
         {1, "Dados_Gerais", {}},
         {2, "Pasta", {}},
         {3, "Valores_Planilha", {}},
         {4, "Item", {}},
         {5, "Coluna", {}},
         {6, "Valor", QStringLiteral("1.234,56")},
         {2, "Pasta", {}},
         {3, "Valores_Planilha", {}},
         {1, "Fim", {}}},
    };
    for (const auto& nos : arvores) {
        EXPECT_EQ(PeloGravador(nos), PeloPugixml(nos));
    }
}

TEST(GravadorXml, FalhaDeEscritaEInformadaNoFim) {
    QByteArray bytes;
    QBuffer saida(&bytes);
    // The buffer is opened read-only, so it refuses every write.
    saida.open(QIODevice::ReadOnly);  // every write fails
    GravadorXml g(saida);
    const ElementoXml raiz = g.raiz("Tavro");
    // Many children produce plenty of output, so writes are attempted on the failing device along
    // the way, and termina must still report false at the end.
    for (int i = 0; i < 10000; ++i) {
        raiz.filho("Item").texto(QStringLiteral("valor %1").arg(i));
    }
    EXPECT_FALSE(g.termina());
}
