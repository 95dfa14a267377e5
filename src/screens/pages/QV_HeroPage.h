#pragma once
// The hero page's rules that other screens and the records read.

class QV_HeroPage {
public:
    // The hero-piece item of a hero: heroes 15002 to 15011 have a piece of their own (10051 to
    // 10060), every other hero the common piece 10050.
    static int ReturnHeroShard(int _HeroID);
};
