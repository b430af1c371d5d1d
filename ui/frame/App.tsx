// The interface's root. The state store, route table and frame mount here.
export function App() {
  return (
    <main className="app-start">
      <h1>platewise-desk</h1>
    </main>
  );
}
