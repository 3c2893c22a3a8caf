#pragma once
// What an instantie is, in words a person recognises: a registry office or parish with its
// name and code, or a series of a collection with the collection's name. Used where the person
// named an instantie by its number and a message must say what that number stands for.

#include <QString>

namespace vudad {

class Catalogs;

// "het registerkantoor "Aalst" (Burgerlijke stand, code AAL)", or "de reeks "Zele" van de
// verzameling "Kaartjes" (In Memoriam)"; the blank series shows as "(blanco)". Empty when the
// instantie is not in the catalog.
QString InstantieDescription(const Catalogs& catalogs, int insID);

}  // namespace vudad
