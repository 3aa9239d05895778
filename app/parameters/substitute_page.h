#pragma once

#include <QGridLayout>
#include <span>
#include <vector>

#include "app/parameters/device_page.h"

namespace zelvor {

// The devices that stand in for the condition flags, the MC contacts, the set values and the temporary words, with the
// flags as the C series names them.
class CParamOtherTab : public DevicePage {
public:
    explicit CParamOtherTab(const Setup& setup);

protected:
    CParamOtherTab(const Setup& setup, std::span<const char* const> flag_names, bool with_note);

private:
    // Shows a further device of a substitute.
    struct Follower {
        Substitute which;
        int offset;  // or kLast
        QLabel* label;
    };
    static constexpr int kLast = -1;

    void UpdateDependentTexts() override;
    void AddFlags(std::span<const char* const> names);
    void AddRange(const char* caption, Substitute which, const char* name);
    void AddDeviceRow(const char* caption, QWidget* device);
    [[nodiscard]] QLabel* NewFollower(Substitute which, int offset, const QString& name);

    QGridLayout* grid_ = new QGridLayout;
    std::vector<Follower> followers_;
    QLabel* mc_count_ = new QLabel;
};

// The same for CS/CJ and the C200HS family, with their flags.
class CParamOtherCJTab : public CParamOtherTab {
public:
    explicit CParamOtherCJTab(const Setup& setup);
};

}  // namespace zelvor
