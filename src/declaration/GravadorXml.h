#pragma once
// Writes an XML document straight to a device while it is being described, element after
// element, instead of building the whole tree in memory first: a declaration's tree would be
// several times the size of its file. The bytes are those pugixml's raw format (no indentation)
// gives for the same tree, so files written before and after read and compare the same:
// "<?xml version="1.0" encoding="UTF-8"?>", "<a/>" for an element without content, "<a>...</a>"
// otherwise, and in texts "&amp;", "&lt;", "&gt;" and control characters other than tab,
// line feed and carriage return as "&#NN;".
//
// Elements are described in document order: appending to an element closes every element
// opened below it since, and an element once closed takes nothing more (a caller that goes back
// to it would be a fault; it is checked in debug builds). Element names are literals that need
// no escaping.

#include <QByteArray>
#include <QString>

#include <vector>

class QIODevice;

namespace tavro {

class GravadorXml;

// A handle on an open element; cheap to copy.
class ElementoXml {
public:
    // Opens a child element at the end of this one's content.
    ElementoXml filho(const char* nome) const;
    // Appends a text to this element's content (escaped).
    void texto(const QString& valor) const;
    // The same for `tamanho` ASCII characters that need no escaping (digits, signs,
    // separators): written as they are.
    void textoAscii(const char* dados, qsizetype tamanho) const;

private:
    friend class GravadorXml;
    ElementoXml(GravadorXml* gravador, size_t profundidade)
        : gravador_(gravador), profundidade_(profundidade) {}
    GravadorXml* gravador_;
    size_t profundidade_;  // how many elements enclose it
};

class GravadorXml {
public:
    // Writes the UTF-8 declaration at once.
    explicit GravadorXml(QIODevice& saida);
    GravadorXml(const GravadorXml&) = delete;
    GravadorXml& operator=(const GravadorXml&) = delete;

    // The document element (once).
    ElementoXml raiz(const char* nome);
    // Closes every open element and hands the last bytes to the device; false when any write
    // failed.
    bool termina();

private:
    friend class ElementoXml;
    struct Aberto {
        const char* nome;
        bool comConteudo;
    };
    // Closes the elements deeper than `profundidade` and ends the pending start tag of the one
    // at that depth, which is about to receive content.
    void preparaConteudo(size_t profundidade);
    void abre(const char* nome);
    void fecha();
    void escreveTexto(const QString& valor);
    void escreve(const char* dados, qsizetype tamanho);
    void esvazia();

    QIODevice& saida_;
    QByteArray buffer_;
    std::vector<Aberto> abertos_;
    bool falhou_ = false;
};

}  // namespace tavro
