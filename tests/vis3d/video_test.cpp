// The two ways into a buffer that no preset takes: a video feeder and an effect.

#include "vis3d/core/d3dx.h"
#include "vis3d/engine/buffer.h"
#include "vis3d/engine/camera.h"
#include "vis3d/scene_test_support.h"
#include "vis3d/video/video_feeder.h"

namespace {

// Writes each step of the teardown into the test's log, so that their order can be checked. The
// log is held by reference and must outlive the graph, whose destructor still writes to it.
struct FakeGraph : INQVideoGraph {
    explicit FakeGraph(std::string& log) : log(log) {}
    ~FakeGraph() override { log += "deleted"; }

    bool IsRunning() const override { return true; }
    void Stop() override { log += "stopped "; }
    bool Seek(int, bool, double) override { return canSeek; }
    void ReleaseCallback(INQGraphCallback&) override { log += "released "; }

    std::string& log;
    bool canSeek = true;
};

// The renderer's side.
struct FakeNotify : IVMRSurfaceAllocatorNotify9 {
    // The counting never deletes the object, which belongs to the fixture or the test's stack. A
    // test can therefore still read the count after the feeder has gone.
    STDMETHODIMP QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
    STDMETHODIMP_(ULONG) AddRef() override { return ++references; }
    STDMETHODIMP_(ULONG) Release() override { return --references; }
    STDMETHODIMP AdviseSurfaceAllocator(DWORD_PTR, IVMRSurfaceAllocator9*) override { return E_NOTIMPL; }
    STDMETHODIMP ChangeD3DDevice(IDirect3DDevice9*, HMONITOR) override { return E_NOTIMPL; }
    STDMETHODIMP NotifyEvent(LONG, LONG_PTR, LONG_PTR) override { return E_NOTIMPL; }
    // Keeps the device without adding a reference, so that CountDeviceReferences sees only what
    // the feeder and the surfaces hold.
    STDMETHODIMP SetD3DDevice(IDirect3DDevice9* given, HMONITOR) override {
        device = given;
        return S_OK;
    }
    STDMETHODIMP AllocateSurfaceHelper(VMR9AllocationInfo* info, DWORD* count, IDirect3DSurface9** surfaces) override {
        // Initialize asks with no flags and D3DPOOL_SYSTEMMEM, so this succeeds only if the feeder
        // has changed both before passing the request on.
        const bool asked = info->dwFlags == VMR9AllocFlag_OffscreenSurface && info->Pool == D3DPOOL_DEFAULT;
        HRESULT result = asked ? S_OK : E_INVALIDARG;
        for (DWORD i = 0; i < *count && SUCCEEDED(result); ++i)
            result = device->CreateOffscreenPlainSurface(info->dwWidth, info->dwHeight, info->Format, info->Pool,
                                                         &surfaces[i], nullptr);
        return result;
    }

    IDirect3DDevice9* device = nullptr;
    ULONG references = 0;
};

// The three raw pointers only observe: the scene holds the buffer, the buffer owns the feeder and
// the feeder owns the graph. Once a test has removed the buffer from the scene, none of them may
// be used.
class VideoFeeder : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        buffer = &Add<CDXBuffer>();
        graph = new FakeGraph(log);
        feeder = new CDXBufferVideoFeeder(core, *buffer, std::unique_ptr<INQVideoGraph>(graph),
                                          CDXBufferVideoFeeder::Playback::Loop);
        buffer->SetVideoFeeder(std::unique_ptr<INQGraphCallback>(feeder));
    }
    // The core is a member of the base class and would otherwise outlive log and notify, which the
    // graph and the feeder still use when they go.
    void TearDown() override { core.Terminate(); }

    HRESULT Initialize(D3DFORMAT format = D3DFMT_X8R8G8B8) {
        VMR9AllocationInfo info{};
        info.dwWidth = info.dwHeight = 128;
        info.Format = format;
        // The picture takes up only 100 x 60 of each 128 x 128 surface.
        info.szNativeSize = {100, 60};
        info.Pool = D3DPOOL_SYSTEMMEM;  // The feeder decides where the surfaces go.
        DWORD count = 2;
        return feeder->InitializeDevice(0, &info, &count);
    }

    std::string log;
    FakeNotify notify;
    FakeGraph* graph = nullptr;
    CDXBuffer* buffer = nullptr;
    CDXBufferVideoFeeder* feeder = nullptr;
};

TEST_F(VideoFeeder, APresentedFrameAppearsInTheBuffer) {
    const ULONG references = CountDeviceReferences();
    EXPECT_EQ(Initialize(), E_FAIL) << "not before the renderer has introduced itself";
    ASSERT_EQ(feeder->AdviseNotify(&notify), S_OK);
    ASSERT_EQ(Initialize(), S_OK);
    {
        // Both pointers must be gone before the references are counted again, since a surface that
        // is still held keeps its own reference to the device.
        ComPtr<IDirect3DSurface9> surface;
        ComPtr<IVMRImagePresenter9> presenter;
        // Two surfaces were asked for, so index 1 is the last and index 2 is one past the end.
        EXPECT_EQ(feeder->GetSurface(0, 2, 0, surface.Put()), E_FAIL);
        ASSERT_EQ(feeder->GetSurface(0, 1, 0, surface.Put()), S_OK);
        ASSERT_EQ(feeder->QueryInterface(__uuidof(IVMRImagePresenter9), presenter.PutVoid()), S_OK);
        const RECT picture{0, 0, 100, 60};
        core.GetDevice()->ColorFill(surface.Get(), &picture, 0xFF000000 | kCyan);

        VMR9PresentationInfo frame{};
        // The frame has no surface yet, and is refused.
        EXPECT_EQ(presenter->PresentImage(0, &frame), E_FAIL);
        frame.lpSurf = surface.Get();
        EXPECT_EQ(presenter->PresentImage(0, &frame), S_OK);
        // The outermost pixel on each side is left out, as filtering may blend it with the
        // background. Within that border every pixel has to be cyan.
        EXPECT_EQ(Share(NextFrame(), kCyan, {1, 1, 99, 59}), 1);
    }

    // This second start follows a successful one, so its failure has to release what the first one
    // made as well, or the count would stay above the one taken at the beginning.
    EXPECT_EQ(Initialize(D3DFMT_YUY2), E_FAIL);
    EXPECT_EQ(CountDeviceReferences(), references) << "a failure lets go of the texture and the surfaces";
}

TEST_F(VideoFeeder, ALoopKeepsItsTextureAndTheBuffersEndStopsTheGraph) {
    feeder->AdviseNotify(&notify);
    ASSERT_EQ(Initialize(), S_OK);
    feeder->OnStateChange(NQGraphState::Stopped);
    EXPECT_TRUE(buffer->HasTexture());
    feeder->OnStateChange(NQGraphState::Paused);
    EXPECT_FALSE(buffer->HasTexture()) << "only a stop starts the loop again";

    ASSERT_EQ(Initialize(), S_OK);
    // A loop that cannot go back to its beginning is over, so this stop drops the texture where
    // the earlier one kept it.
    graph->canSeek = false;
    feeder->OnStateChange(NQGraphState::Stopped);
    EXPECT_FALSE(buffer->HasTexture());

    // The graph has to be stopped and to have released its callback before it is deleted, because
    // that callback is the feeder being destroyed. The log also shows that no state change before
    // this one stopped the graph.
    core.GetRoot().RemoveChild(buffer);
    EXPECT_EQ(log, "stopped released deleted");
    EXPECT_EQ(notify.references, 0u);
}

TEST(VideoFeederWithoutDevice, IsIntroducedToNoneAndAllocatesNothing) {
    CDXCore core;
    const DXRef<CDXBuffer> buffer = new CDXBuffer(core);
    std::string log;
    FakeNotify notify;
    // Declared last so that it is destroyed first, while the buffer, the log and the notify that
    // it refers to still exist.
    CDXBufferVideoFeeder feeder(core, *buffer, std::make_unique<FakeGraph>(log), CDXBufferVideoFeeder::Playback::Once);
    EXPECT_EQ(feeder.AdviseNotify(&notify), S_OK);

    VMR9AllocationInfo info{};
    info.Format = D3DFMT_X8R8G8B8;
    DWORD count = 1;
    EXPECT_EQ(feeder.InitializeDevice(0, &info, &count), E_FAIL);
}

// Writes an effect in D3DX's binary form, since no compiler for its language is at hand: float parameters, and one
// technique whose one pass sets nothing.
class EffectWriter {
public:
    void AddParameter(std::string_view name, D3DXPARAMETER_CLASS kind, DWORD rows, DWORD columns) {
        const DWORD nameAt = AddName(name);
        // The type refers to the name by its offset, so the name has to be added first. Columns
        // stand before rows, which matters only for the vector: g_Resolution gives 2, then 1. The
        // scalars and the 4 x 4 matrix read the same either way.
        const DWORD typeAt = AddData({D3DXPT_FLOAT, static_cast<DWORD>(kind), nameAt, 0, 0, columns, rows});
        const DWORD valueAt = AddData(std::vector<DWORD>(rows * columns));
        m_parameters.insert(m_parameters.end(), {typeAt, valueAt, 0, 0});
    }

    std::vector<DWORD> Finish() {
        constexpr DWORD kSignature = 0xFEFF0901;
        const DWORD nameAt = AddName("only");
        // Adding no words answers the current end of the data, which is its size in bytes. The
        // name "only" must be in by then, or the size would leave it out.
        std::vector<DWORD> file{kSignature, AddData({})};
        file.insert(file.end(), m_data.begin(), m_data.end());
        // AddParameter appends four words for each parameter, hence the division.
        file.insert(file.end(), {static_cast<DWORD>(m_parameters.size() / 4), 1, 0, 0});  // And techniques, objects.
        file.insert(file.end(), m_parameters.begin(), m_parameters.end());
        file.insert(file.end(), {nameAt, 0, 1, nameAt, 0, 0});  // The technique and its pass.
        file.insert(file.end(), {0, 0});                        // No strings and no resources.
        return file;
    }

private:
    // Answers the offset in bytes.
    DWORD AddData(const std::vector<DWORD>& words) {
        const auto offset = static_cast<DWORD>(m_data.size() * sizeof(DWORD));
        m_data.insert(m_data.end(), words.begin(), words.end());
        return offset;
    }
    DWORD AddName(std::string_view name) {
        // One word for the length, and enough for the characters with at least one zero after
        // them. "only" takes 3 words: the length 5, then 8 bytes of which 4 are letters. "g_Time"
        // has the length 7 and also takes 3.
        std::vector<DWORD> words(2 + name.size() / sizeof(DWORD));
        words[0] = name.size() + 1;
        name.copy(reinterpret_cast<char*>(&words[1]), name.size());
        return AddData(words);
    }

    // Because of this word, the first entry that is added gets offset 4, and 0 stays free to mean
    // no name.
    std::vector<DWORD> m_data{0};  // Offset 0 is the empty name.
    std::vector<DWORD> m_parameters;
};

using Effect = SceneTest;

TEST_F(Effect, HearsTheBuffersTimeSizeOpacityAndMatrices) {
    EffectWriter writer;
    writer.AddParameter("g_Time", D3DXPC_SCALAR, 1, 1);
    writer.AddParameter("g_Alpha", D3DXPC_SCALAR, 1, 1);
    writer.AddParameter("g_Resolution", D3DXPC_VECTOR, 1, 2);
    writer.AddParameter("g_mCombined", D3DXPC_MATRIX_ROWS, 4, 4);
    const std::vector<DWORD> file = writer.Finish();
    // GetModuleHandleW finds only a library that is already loaded, so this relies on SetUp having
    // started the core.
    const auto create =
        FindExport<decltype(::D3DXCreateEffect)>(::GetModuleHandleW(L"d3dx9_43.dll"), "D3DXCreateEffect");
    ComPtr<ID3DXEffect> effect;
    ASSERT_HRESULT_SUCCEEDED(create(core.GetDevice(), file.data(), file.size() * sizeof(DWORD), nullptr, nullptr, 0,
                                    nullptr, effect.Put(), nullptr));

    CDXBuffer& buffer = Add<CDXBuffer>();
    buffer.CreateSolid(0xFFFFFFFF, {240, 135});
    buffer.SetEffect(effect.Get());
    buffer.GetPosition().secondScale = 0.25f;
    // Three steps of 500 ms bring g_Time to 1.5 seconds. The effect's values are read back after
    // the draw that follows.
    Run(1500, 500);
    core.RenderScene();

    std::array<float, 4> values{};
    D3DXMATRIX combined;
    effect->GetFloat("g_Time", &values[0]);
    effect->GetFloat("g_Alpha", &values[1]);
    effect->GetFloatArray("g_Resolution", &values[2], 2);
    effect->GetMatrix("g_mCombined", &combined);
    EXPECT_THAT(values, testing::ElementsAre(1.5f, 0.25f, 240, 135));
    // The buffer's 240 x 135 is half of the 480 x 270 screen each way, so from the top left corner
    // it reaches just to the middle, which is (0, 0) after the transformation.
    const NQVector3 corner = TransformPoint({0.5f, 0.5f, 0}, std::bit_cast<Matrix4>(static_cast<D3DMATRIX>(combined)));
    EXPECT_NEAR(std::hypot(corner.x, corner.y), 0, 0.01) << "its bottom right corner is the middle of the screen";
    EXPECT_HRESULT_FAILED(effect->EndPass()) << "the pass has been ended";
}

}  // namespace
