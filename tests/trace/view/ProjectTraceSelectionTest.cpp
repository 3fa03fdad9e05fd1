/*
 * Runs one set of selection tests against two viewer types, so that both must follow the same
 * rules for choosing a fibre, a core and a wavelength. Each kind struct pairs a viewer with its
 * project type and hides the start and link calls, which differ between the two. The fixture fills
 * a project but leaves it unlinked, and a test that needs the project's limits links it first. The
 * tests then compare what a setter returns with what the matching getter reports.
 */
#include "trace/view/ProjectTraceSelection.h"

#include "trace/multicore/MulticoreWaveformViewer.h"
#include "trace/rerouting/ReroutingWaveformViewer.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>

namespace {

// The two project viewers and how each links its project.
struct MulticoreKind {
    using Viewer = CMulticoreWaveformViewer;
    using Project = CMulticoreFiberProjectDataBase;
    // ASSERT_TRUE leaves its function with a bare return, so Start has to return void.
    static void Start(Project& project) { ASSERT_TRUE(project.Initialise("")); }
    static void Link(Viewer& viewer, Project* project) { viewer.SetProjectDataBase(project); }
};

struct ReroutingKind {
    using Viewer = CReroutingWaveformViewer;
    using Project = CReroutingDataManager;
    static void Start(Project& project) { project.Initialise(); }
    static void Link(Viewer& viewer, Project* project) { viewer.SetDataManager(project); }
};

// Fibres 10 to 14, cores 0 to 2, two wavelengths.
template <typename Kind>
class ProjectTraceSelectionTest : public ::testing::Test {
protected:
    // A fatal failure here or inside Start makes gtest skip the test body, so no test runs against
    // a half-filled project.
    void SetUp() override
    {
        Kind::Start(*project);
        ASSERT_TRUE(project->SetFirstFiberNumber(10));
        ASSERT_TRUE(project->SetFiberCount(5));
        ASSERT_TRUE(project->SetMaxCoreIndex(2));
        ASSERT_TRUE(project->SetWavelengthCount(2));
    }

    std::unique_ptr<typename Kind::Project> project = std::make_unique<typename Kind::Project>();
    // Declared after the project and so destroyed before it: a linked project outlives the viewer
    // that points to it.
    std::unique_ptr<typename Kind::Viewer> viewer = std::make_unique<typename Kind::Viewer>();
};

using Kinds = ::testing::Types<MulticoreKind, ReroutingKind>;
TYPED_TEST_SUITE(ProjectTraceSelectionTest, Kinds);

TYPED_TEST(ProjectTraceSelectionTest, WithoutAProjectOnlyEveryWavelengthIsAccepted)
{
    // The fixture is a template base that depends on the kind, so its members are only found
    // through this->.
    auto& viewer = *this->viewer;
    // Fibre 0 is refused here, although the same value is accepted once a project is linked.
    EXPECT_FALSE(viewer.SetSelectedFiber(0));
    EXPECT_FALSE(viewer.SetSelectedFiber(10));
    EXPECT_FALSE(viewer.SetSelectedCore(0));
    EXPECT_FALSE(viewer.SetSelectedWavelength(0));
    EXPECT_TRUE(viewer.SetSelectedWavelength(4));
    EXPECT_EQ(viewer.GetSelectedFiber(), 0);
    EXPECT_EQ(viewer.GetSelectedCore(), 0);
    EXPECT_EQ(viewer.GetSelectedWavelength(), 4);
}

TYPED_TEST(ProjectTraceSelectionTest, SelectionsStayWithinTheProject)
{
    using Viewer = typename TypeParam::Viewer;
    auto& viewer = *this->viewer;
    TypeParam::Link(viewer, this->project.get());
    struct Case {
        int32_t value;
        bool accepted;
    };
    // Each value in turn; a refused one leaves the one before it.
    auto check = [&](bool (Viewer::*set)(int32_t), int32_t (Viewer::*get)() const, std::initializer_list<Case> cases,
                     const char* what) {
        for (const Case& c : cases) {
            const int32_t before = (viewer.*get)();
            EXPECT_EQ((viewer.*set)(c.value), c.accepted) << what << " " << c.value;
            EXPECT_EQ((viewer.*get)(), c.accepted ? c.value : before) << what << " " << c.value;
        }
    };
    // The limits are inclusive: 10 and 14 pass, 9 and 15 fail. Zero passes too, although it lies
    // outside 10 to 14. After 12, the three refused values must each leave 12 selected.
    check(&Viewer::SetSelectedFiber, &Viewer::GetSelectedFiber,
          {{12, true}, {9, false}, {15, false}, {-1, false}, {10, true}, {14, true}, {0, true}}, "fibre");
    check(&Viewer::SetSelectedCore, &Viewer::GetSelectedCore,
          {{2, true}, {3, false}, {-1, false}, {0, true}, {1, true}}, "core");
    // With two wavelengths, 0, 1 and 2 pass. So does 4, which needs no project, while 3 between
    // them is refused.
    check(&Viewer::SetSelectedWavelength, &Viewer::GetSelectedWavelength,
          {{1, true}, {3, false}, {-1, false}, {5, false}, {2, true}, {0, true}, {4, true}}, "wavelength");
}

} // namespace
