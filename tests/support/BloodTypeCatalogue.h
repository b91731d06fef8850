// The blood-type test's texts, each naming its own id ("<14>"), so that an
// answer shows which texts it read: the four sketches 1-4 and the ten
// relations 11-44.
#pragma once

#include "platform/TextCatalogue.h"

inline const TextCatalogue& NumberedBloodTypeCatalogue() {
  static const CatalogueEntry entries[] = {
      {1, "<1>"},   {2, "<2>"},   {3, "<3>"},   {4, "<4>"},   {11, "<11>"}, {12, "<12>"}, {13, "<13>"},
      {14, "<14>"}, {22, "<22>"}, {23, "<23>"}, {24, "<24>"}, {33, "<33>"}, {34, "<34>"}, {44, "<44>"},
  };
  static const TextCatalogue catalogue{entries};
  return catalogue;
}
