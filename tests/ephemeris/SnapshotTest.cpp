// A change detector, not a test of correctness (ReferenceTableTest compares
// with published places): every output of ApparentPositions for a spread of
// clock readings, bit for bit. A change that is meant to leave the numbers
// alone (renaming, speed work) must keep this table; one that means to change
// them must say why and regenerate it. The values are those of x86-64 with
// glibc's libm and strict IEEE arithmetic.
#include <gtest/gtest.h>

#include "ephemeris/ApparentPositions.h"

#ifdef __FAST_MATH__
#error "the snapshot holds bit-exact values, which -ffast-math does not keep: build without it"
#endif

namespace {

// The Moon's values were made again when its light-time place came to be
// interpolated from the two Moons the Earth's velocity needs (less than
// 0.0001" from the series there).
struct Snapshot {
  ChinaClockReading chinaTime;
  // Sun, Moon, Mercury ... Pluto (longitude, latitude), then north and south node.
  double values[22];
};

// clang-format off
const Snapshot kSnapshots[] = {
  {{2000, 1, 1, 20, 0},
   {0x1.185e3fd932994p+8, 0x1.de0ec605d4adp-13, 0x1.bea1377ff1cd3p+7, 0x1.4aef526caee3bp+2,
    0x1.0fe35c046e246p+8, -0x1.fd50d275505adp-1, 0x1.e3213aec442c5p+7, 0x1.087e84f9655d1p+1,
    0x1.47f676095db1ap+8, -0x1.115ab1cd42cebp+0, 0x1.940c4aabd33e9p+4, -0x1.431da94ac6cbdp+0,
    0x1.432a4cda2e6edp+5, -0x1.38efe35ec374bp+1, 0x1.3acf26d5a924p+8, -0x1.5110b082fc87bp-1,
    0x1.2f3165836fd75p+8, 0x1.e143ef15dc582p-3, 0x1.f6e8cc15912d2p+7, 0x1.5b5dc76e2e3dap+3,
    0x1.f3abf4c4629b4p+6, 0x1.30eafd3118a6dp+8}},
  {{1900, 1, 1, 8, 0},
   {0x1.182744237dd4ep+8, 0x1.b0a6e162cb0dbp-15, 0x1.106aaa662a1ecp+8, 0x1.1bb96030848c9p+0,
    0x1.02ff6ffd1cf53p+8, 0x1.205c086cc1a3cp+0, 0x1.325fddd597d8ap+8, -0x1.aedfa9ee3a8f4p+0,
    0x1.1bde255e9bd4fp+8, -0x1.d9cf7afdf6fd5p-1, 0x1.e24596004bf5p+7, 0x1.a0e774b710c88p-1,
    0x1.0bb780eaacbb6p+8, 0x1.01f65e284a7f3p+0, 0x1.f44745041c49p+7, 0x1.03a88d0cc64a6p-4,
    0x1.54e0002a42479p+6, -0x1.4cb478591cda7p+0, 0x1.2d0165aa43a84p+6, -0x1.38dc988a7fe2dp+3,
    0x1.0301cdc589fc3p+8, 0x1.3c07371627f0cp+6}},
  {{1949, 10, 1, 15, 0},
   {0x1.7788552acb351p+7, -0x1.f35f806980d83p-13, 0x1.2f0b6ac3dbaaap+8, -0x1.44c6257f65704p+2,
    0x1.825c3a4051097p+7, -0x1.7682d672eec9ap+1, 0x1.cade90b0e6abfp+7, -0x1.81463cbb1e1c6p+0,
    0x1.0dc367d957f86p+7, 0x1.3b5a552c718b1p+0, 0x1.24973c0bb47ecp+8, -0x1.1f1464660b5p-1,
    0x1.464a354ba0376p+7, 0x1.ab8a25cda19e2p+0, 0x1.7be67f72df4f7p+6, 0x1.ef78398dc2ea3p-3,
    0x1.8549debb9d5aep+7, 0x1.8a28efd6a1edbp+0, 0x1.1349323a54779p+7, 0x1.f1fb4e522901ap+2,
    0x1.0d591360c9b3p+4, 0x1.89ab226c19366p+7}},
  {{1987, 4, 10, 3, 21},
   {0x1.368c5a7d8172bp+4, 0x1.765a04abf442dp-14, 0x1.27bf3da979081p+7, 0x1.d2f8c4c73553cp+1,
    0x1.636298d3b8983p+8, -0x1.41202b97ebc7p+1, 0x1.588568411d199p+8, -0x1.24f67b7804df3p+0,
    0x1.f608143d1874bp+5, 0x1.b84f03713193ap-1, 0x1.24e759dfb0d8fp+3, -0x1.165efa2492037p+0,
    0x1.0516415984d22p+8, 0x1.98a5e0864b80dp+0, 0x1.0ab2311d5e62dp+8, -0x1.1798ded4c6aeep-3,
    0x1.1600b5e1f3efp+8, 0x1.0939e0609389dp+0, 0x1.b6401ff31f051p+7, 0x1.0d97af06fee77p+4,
    0x1.64eae297396ap+3, 0x1.7e4eae297396ap+7}},
  {{2024, 2, 29, 23, 59},
   {0x1.548dad3ab55c5p+8, -0x1.9a274143d0f5fp-14, 0x1.b0d9d3f3ae40cp+7, -0x1.d305f7e9e29c4p+0,
    0x1.55b1164c6e75fp+8, -0x1.bab02eea11ed8p+0, 0x1.3c141d450a0c4p+8, -0x1.61d0c58abb4bap-1,
    0x1.38a86bbd99f14p+8, -0x1.0f9b0e76c1452p+0, 0x1.4a0ebf24882ccp+5, -0x1.d4dc30ed4631ep-1,
    0x1.53df4f5a7c1d9p+8, -0x1.9f09f58d2c361p+0, 0x1.8c8ed41724b17p+5, -0x1.21c0958b9c591p-2,
    0x1.64ba6aa8378cbp+8, -0x1.375a874439153p+0, 0x1.2d35077f6bf91p+8, -0x1.6e87db7165db1p+1,
    0x1.1997be2cf6d9p+4, 0x1.8b32f7c59edb2p+7}},
  {{2049, 12, 31, 12, 30},
   {0x1.17eb653e5b804p+8, 0x1.01597a66d900ep-13, 0x1.e57d706c9125dp+2, 0x1.052d007a41c85p+2,
    0x1.0ee34ff9ae5f9p+8, 0x1.88a14739a418fp+1, 0x1.18397ea9144dep+8, -0x1.27235b924bc38p-1,
    0x1.c6654fea5b2e1p+7, 0x1.8eae77881ee41p-1, 0x1.e726051b7e1e3p+6, 0x1.d2ca56a3fd6aep-2,
    0x1.297af8f3a7f3cp+8, -0x1.9f1d0ca9bd65ep-3, 0x1.55796b119cc54p+7, 0x1.92821f3ba9999p-1,
    0x1.acf015e3420b3p+5, -0x1.c36d483d26dbdp+0, 0x1.518501f3609d9p+8, -0x1.9638e3619e4f4p+3,
    0x1.dbbf29cdbff82p+7, 0x1.cefca736ffe08p+5}},
  {{1850, 6, 15, 6, 45},
   {0x1.4db9b6c7ba5fep+6, 0x1.fff249e618865p-16, 0x1.2731aac16eab7p+7, 0x1.090ce89396a3ap+0,
    0x1.3210698f39b3p+6, -0x1.043a78d1f0393p+2, 0x1.b7ee89f3b26ep+6, 0x1.9962063d46d5cp+0,
    0x1.12e4cf30d0a03p+7, 0x1.5246e3124fbefp+0, 0x1.49e65162dfa32p+7, 0x1.438d1a4d997c4p+0,
    0x1.30a52382675c5p+4, -0x1.2ea2697a1af3fp+1, 0x1.d449ee80fac45p+4, -0x1.164048c1c0902p-1,
    0x1.510a73e2a7929p+8, -0x1.86a8369cd36f6p-1, 0x1.d82a95d2e1017p+4, -0x1.0b0e6fed8df7cp+4,
    0x1.12a0dff69798ep+7, 0x1.3d506ffb4bcc7p+8}},
  {{2135, 8, 8, 8, 8},
   {0x1.0e53702df6e91p+7, 0x1.80971b0eb7f38p-13, 0x1.c6a6c74d39e21p+6, 0x1.43200cde656b6p+2,
    0x1.44ebd2dd005d1p+7, -0x1.97dc8863f9ab2p+0, 0x1.9946c3c8118f7p+6, -0x1.90676ecfe718ap+2,
    0x1.32c18660bda16p+6, -0x1.2b87ac392438dp-2, 0x1.6f65a7cc86152p+7, 0x1.2a00f20b4a466p+0,
    0x1.09c0cd9d975e4p+8, 0x1.1cce2d3187722p+0, 0x1.5d2390912f5f9p+7, 0x1.743b260b8fcf4p-1,
    0x1.e1afccce8ca9bp+7, 0x1.ac7a19d7e3affp+0, 0x1.1158b195cd079p+6, -0x1.85f5019f563cap+3,
    0x1.644d8b972b09p+4, 0x1.9489b172e5612p+7}},
};
// clang-format on

TEST(ApparentPositionsSnapshot, OutputsAreUnchangedBitForBit) {
  for (const Snapshot& s : kSnapshots) {
    const ChinaClockReading& t = s.chinaTime;
    SCOPED_TRACE(testing::Message() << t.year << "-" << t.month << "-" << t.day << " " << t.hour << ":" << t.minute);
    const ApparentPositions pos(t);
    double v[22];
    pos.GetSun(v[0], v[1]);
    pos.GetMoon(v[2], v[3]);
    for (unsigned char planet = 0; planet < 8; ++planet) pos.GetPlanet(v[4 + 2 * planet], v[5 + 2 * planet], planet);
    pos.GetLunarNodes(v[20], v[21], 1);
    for (int i = 0; i < 22; ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(v[i], s.values[i]);
    }
  }
}

}  // namespace
