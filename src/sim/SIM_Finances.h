#pragma once
// The player's cash. All money of the game moves through here: income with AddCash,
// spending with SpendCash, and rentals and damage with SpendDiscountedCash, which the
// band's business-minded members make cheaper.
class SIM_Finances {
public:
    // The most the game keeps either way: far beyond any career's reach, within what a
    // float holds to the dollar and what the cash read-out shows. A saved game's cash is
    // read within them.
    static constexpr float MaxCash = 9999999.0f;
    static constexpr float MinCash = -9999999.0f;

    SIM_Finances() = default;
    SIM_Finances(const SIM_Finances&) = delete;
    SIM_Finances& operator=(const SIM_Finances&) = delete;
    virtual ~SIM_Finances() = default;

    // A new game: the balance value "RS_STARTINGCASH".
    void Reset();
    float GetCash() const { return cash; }
    // The saved-game reader restores the cash.
    void SetCash(float amount) { cash = amount; }
    // Income: cash += amount, counted in the income and highest-cash statistics.
    void AddCash(float amount);
    // cash -= amount; cash may go below 0.
    void SpendCash(float amount);
    // Pays the price less the discount; never adds money.
    void SpendDiscountedCash(float price);
    // ("businessman" members x "RS_BUSINESS_DISCOUNT" / 100), kept within 0..1.
    static float GetDiscount();
    // Whether the band can take something on now, at its full price: the cash covers the
    // price. What costs nothing, now or later, is within reach even in debt; a free hire
    // with an upkeep waits until the band is out of debt. Every "can we afford it" asks
    // this.
    bool CanAfford(float price, float upkeep = 0.0f) const;

private:
    float cash = 0.0f;
};

SIM_Finances* SIM_GetFinances();
